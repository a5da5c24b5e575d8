#include "biorhythm/information_pages.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/kamenicky.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

// A body line fills the whole screen width: written in full, its last
// character in column 80 moves the cursor to the next row at once, and the
// line end that follows leaves one empty row, so body lines stand on every
// second row.
struct BodyLine {
  std::array<char, TextScreen::kCols> bytes{};

  std::string_view View() const { return std::string_view(bytes.data(), bytes.size()); }
};

// Pads the text, after its leading blanks, to 80 columns with blanks. A text
// that does not fit stops the build.
consteval BodyLine Body(int leading_blanks, std::string_view kam) {
  if (leading_blanks < 0 || leading_blanks + kam.size() > TextScreen::kCols) {
    throw "a body line is longer than the screen is wide";
  }
  BodyLine line;
  line.bytes.fill(' ');
  for (std::size_t i = 0; i < kam.size(); ++i) line.bytes[leading_blanks + i] = kam[i];
  return line;
}

// One screen of a page: an optional heading (title on heading_row, a second
// line two rows below it, two empty rows), then the body lines.
struct InfoScreen {
  int heading_row;  // 0: no heading, the body starts on body_row
  int title_blanks;
  std::string_view title;
  int subtitle_blanks;
  std::string_view subtitle;
  int body_row;  // used only without a heading
  std::span<const BodyLine> body;
};

constexpr BodyLine kGeneral1[] = {
    Body(2, "Všetky tri cykly sa začínajú v okamihu narodenia. Každý z nich má inú dĺžku"_kam),
    Body(2, "a sprevádza nás po celý život. V strede kladnej polvlny cyklu sa cítime"_kam),
    Body(2, "najlepšie, v strede zápornej polvlny nám chýba energia, zdravie alebo radosť."_kam),
    Body(2, "Dni, keď cyklus prechádza nulou, nazývame kritickými. Ležia na rozhraní"_kam),
    Body(2, "kladnej a zápornej časti cyklu, a preto si vtedy treba dávať pozor a vyhýbať"_kam),
    Body(2, "sa zbytočnej námahe. Ak sa v nulovom bode stretnú dva alebo dokonca všetky tri"_kam),
    Body(2, "cykly naraz, vzniká dvojnásobne alebo trojnásobne kritický deň a jeho účinok"_kam),
    Body(2, "na človeka je ešte oveľa silnejší."_kam),
};

constexpr BodyLine kGeneral2[] = {
    Body(5, "Teraz sa chcem obrátiť na tých, ktorí biorytmom neveria a odmietajú ich."_kam),
    Body(27, "Neodsudzuj to, čomu nerozumieš!"_kam),
    Body(5, "Svet je plný vecí, ktoré človek zatiaľ nepozná a nevie si ich vysvetliť."_kam),
    Body(2, "Všetko okolo nás pulzuje vo vlastnom rytme. Slnko každé ráno vychádza"_kam),
    Body(2, "a večer zapadá, Mesiac pravidelne mení svoju tvár, ročné obdobia sa striedajú"_kam),
    Body(2, "v stálom poradí a s nimi sa mení celá príroda. Aj človek je súčasťou prírody"_kam),
    Body(2, "a jeho telo je plné pravidelných dejov, od tlkotu srdca až po striedanie"_kam),
    Body(2, "bdenia a spánku. Prečo by teda naňho nemohli pôsobiť aj cykly, ktoré sú"_kam),
    Body(2, "s prírodou takto pevne zviazané a opakujú sa s rovnakou pravidelnosťou?"_kam),
    Body(4, "Skús si pár týždňov všímať svoje dni a čoskoro sa o tom presvedčíš."_kam),
};

constexpr BodyLine kPhysical1[] = {
    Body(1, "Fyzický cyklus sa skladá z dvoch polovíc, z ktorých každá trvá 11,5 dňa."_kam),
    Body(1, "V prvej, kladnej polovici sa cítime telesne dobre, sme výkonní a vydržíme viac"_kam),
    Body(1, "než inokedy. Okolo pozitívneho dňa sme vo vynikajúcej forme, plní sily"_kam),
    Body(1, "a najodolnejší voči chorobám, ľahšie znášame námahu a rýchlejšie sa"_kam),
    Body(1, "zotavujeme. To všetko však treba brať s ohľadom na okolnosti, pretože na"_kam),
    Body(1, "človeka pôsobí oveľa viac vplyvov než len biorytmy: počasie, strava, spánok,"_kam),
    Body(1, "starosti aj choroby. Kto leží s horúčkou, ten by ani v pozitívny fyzický deň"_kam),
    Body(1, "nemal hneď vyskočiť z postele a utekať rúbať drevo."_kam),
};

constexpr BodyLine kPhysical2[] = {
    Body(2, "V negatívny alebo kritický deň sa nemusíš cítiť zle, ale treba si dávať väčší"_kam),
    Body(2, "pozor, pretože vtedy ľahšie dochádza k úrazom. Počas kritických dní sa"_kam),
    Body(2, "neodporúča podstupovať operácie, ak sa dajú odložiť na iný deň."_kam),
};

constexpr BodyLine kEmotional1[] = {
    Body(2, "V pozitívny deň citového cyklu sa najľahšie vyrovnávame s problémami, ktoré"_kam),
    Body(2, "nás obklopujú. Ľahšie prežívame radosť, sme priateľskejší a trpezlivejší"_kam),
    Body(2, "a drobnosti, ktoré by nás inokedy nahnevali, nás vtedy až tak netrápia."_kam),
    Body(2, "Pozitívny deň však nie je žiadnou zárukou šťastia. Môže sa stať čokoľvek,"_kam),
    Body(2, "radostné aj smutné, pretože o tom, čo nás v živote stretne, nakoniec"_kam),
    Body(2, "rozhoduje osud, a nie biorytmy. Biorytmy iba naznačujú, ako ľahko alebo ťažko"_kam),
    Body(2, "budeme prežívať to, čo príde."_kam),
};

constexpr BodyLine kEmotional2[] = {
    Body(4, "Aj negatívny alebo kritický deň treba brať pozitívne a neklesať na duchu."_kam),
    Body(2, "Vtedy síce hrozí väčšie riziko úrazu alebo nehody, no rovnako sa ti"_kam),
    Body(2, "môže prihodiť niečo príjemné. Napríklad po dlhom čase stretneš dobrého"_kam),
    Body(2, "priateľa alebo ti poštár prinesie dlho očakávaný list."_kam),
    Body(16, "A to ťa hneď poteší a nálada sa ti zlepší."_kam),
};

constexpr BodyLine kIntellectual1[] = {
    Body(2, "Približne pol mesiaca myslíme lepšie a rýchlejšie, ľahko si zapamätáme nové"_kam),
    Body(2, "veci, sme bystrí, pohotoví a prispôsobiví. V pozitívny deň dosahuje duševná"_kam),
    Body(2, "činnosť svoj vrchol: najlepšie sa vtedy sústredíme, učíme sa s ľahkosťou"_kam),
    Body(2, "a s chuťou tvoríme, takže práca ide od ruky a aj ťažké úlohy sa zdajú"_kam),
    Body(2, "jednoduché. Nič však netrvá večne. Schopnosti sa na čas stiahnu do úzadia,"_kam),
    Body(2, "myšlienky sa rozbiehajú, zabúdame a sústrediť sa je zrazu oveľa ťažšie, hoci"_kam),
    Body(2, "sa nič zvláštne nestalo a nič nás nebolí. Vtedy si človek často položí"_kam),
    Body(2, "otázku: prečo?"_kam),
};

constexpr BodyLine kIntellectual2[] = {
    Body(2, "Odpoveďou je negatívny deň. Netreba sa však trápiť, čas plynie a cykly sa"_kam),
    Body(2, "neustále menia, takže čoskoro budeš opäť v poriadku a ktovie, možno v sebe"_kam),
    Body(2, "pritom objavíš aj skrytého génia."_kam),
};

// Clears the screen, writes the screen's lines and waits with PressAnyKey.
// Rows are reached by line breaks only; the body lines' own width makes the
// empty rows between them.
void ShowInfoScreen(Console& console, const InfoScreen& screen) {
  TextScreen& s = console.Screen();
  s.Clear();
  if (screen.heading_row > 0) {
    for (int row = 1; row < screen.heading_row; ++row) s.WriteLn();
    s.Write(Blanks(screen.title_blanks));
    s.WriteLn(screen.title);
    s.WriteLn();
    s.Write(Blanks(screen.subtitle_blanks));
    s.WriteLn(screen.subtitle);
    s.WriteLn();
    s.WriteLn();
  } else {
    for (int row = 1; row < screen.body_row; ++row) s.WriteLn();
  }
  for (const BodyLine& line : screen.body) {
    s.Write(line.View());
    s.WriteLn();
  }
  PressAnyKey(console);
}

void ShowInfoPage(Console& console, const InfoScreen& first, const InfoScreen& second) {
  ShowInfoScreen(console, first);
  ShowInfoScreen(console, second);
}

void DrawInformationMenu(TextScreen& s) {
  constexpr std::string_view kEntries[] = {
      "( A )   Všeobecné informácie."_kam,
      "( B )   Informácie o fyzickom cykle."_kam,
      "( C )   Informácie o citovom cykle."_kam,
      "( D )   Informácie o intelektuálnom cykle."_kam,
      "( E )   Pokračovanie."_kam,
  };
  s.Clear();
  for (int row = 1; row < 7; ++row) s.WriteLn();
  bool first = true;
  for (std::string_view entry : kEntries) {  // rows 7, 9, ... 15
    if (!first) s.WriteLn();
    first = false;
    s.Write(Blanks(15));
    s.WriteLn(entry);
  }
  for (int row = 16; row < 19; ++row) s.WriteLn();
  s.Write(Blanks(16));
  s.Write("???  -   ");
}

}  // namespace

void ShowGeneralInformation(Console& console) {
  ShowInfoPage(console,
               {3, 12, "U každého človeka existujú tri biologické cykly :"_kam, 16,
                "Fyzický, citový a intelektuálny cyklus."_kam, 0, kGeneral1},
               {0, 0, {}, 0, {}, 4, kGeneral2});
}

void ShowPhysicalCycleInformation(Console& console) {
  ShowInfoPage(console, {2, 27, "FYZICKÝ  CYKLUS."_kam, 29, "Trvá 23 dní."_kam, 0, kPhysical1},
               {0, 0, {}, 0, {}, 5, kPhysical2});
}

void ShowEmotionalCycleInformation(Console& console) {
  ShowInfoPage(console, {4, 29, "CITOVÝ  CYKLUS."_kam, 31, "Trvá 28 dní."_kam, 0, kEmotional1},
               {0, 0, {}, 0, {}, 5, kEmotional2});
}

void ShowIntellectualCycleInformation(Console& console) {
  ShowInfoPage(console,
               {3, 28, "INTELEKTUÁLNY CYKLUS."_kam, 32, "Trvá 33 dní."_kam, 0, kIntellectual1},
               {0, 0, {}, 0, {}, 5, kIntellectual2});
}

void InformationMenu(Console& console) {
  for (;;) {
    DrawInformationMenu(console.Screen());
    ShowCursor(console);
    char choice = 0;
    while (choice == 0) {
      const std::uint8_t pressed = console.ReadKey();
      for (char letter : {'A', 'B', 'C', 'D', 'E'}) {
        if (IsLetterKey(pressed, letter)) choice = letter;
      }
    }
    HideCursor(console);
    console.Screen().Write(std::string(1, choice));
    Beep(console);
    console.Delay(kAnswerPauseMs);
    switch (choice) {
      case 'A':
        ShowGeneralInformation(console);
        break;
      case 'B':
        ShowPhysicalCycleInformation(console);
        break;
      case 'C':
        ShowEmotionalCycleInformation(console);
        break;
      case 'D':
        ShowIntellectualCycleInformation(console);
        break;
      default:
        return;  // E: go on with the section
    }
  }
}

}  // namespace vlnoskop
