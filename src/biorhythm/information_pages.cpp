/*
 * Shows the explanatory texts on the cycles, chosen from a menu of five letters. InformationMenu
 * draws the menu, waits for a valid letter and calls the matching function, which hands two
 * InfoScreen descriptions to ShowInfoPage; after the second screen the menu is drawn afresh, until
 * E returns to the caller. The body texts are tables checked for width at build time.
 * ShowInfoScreen places everything by counting line breaks, so the row numbers, the number of body
 * lines and their padding to the full width depend on one another.
 */
#include "biorhythm/information_pages.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

// A body line fills the whole screen width: written in full, its last
// character in column 80 moves the cursor to the next row at once, and the
// line end that follows leaves one empty row, so body lines stand on every
// second row. The text is the Slovak one, translated when it is shown.
struct BodyLine {
  int leading_blanks;
  std::string_view text;

  // The line padded, after its leading blanks, to 80 columns with blanks.
  std::string Padded() const {
    // The Slovak text of 31 characters behind 27 blanks makes 58 columns and gets 22 more. Without
    // the padding the cursor would not wrap by itself, and the body lines would close up to
    // adjacent rows. The resize is limited to short lines because on a longer one it would cut
    // text off.
    std::string bytes = Blanks(leading_blanks) + std::string(Tr(text));
    if (bytes.size() < static_cast<std::size_t>(TextScreen::kCols))
      bytes.resize(TextScreen::kCols, ' ');
    return bytes;
  }
};

// A Slovak text that does not fit after its leading blanks stops the build.
consteval BodyLine Body(int leading_blanks, std::string_view kam) {
  // The negative case is tested first because the sum is unsigned: -5 blanks and 10 characters
  // would wrap round to 5 and pass. One byte of Kamenický text is one column, so size() counts
  // columns.
  if (leading_blanks < 0 || leading_blanks + kam.size() > TextScreen::kCols) {
    // Reaching a throw keeps the consteval call from being a constant expression, which is what
    // makes the compiler reject the line.
    throw "a body line is longer than the screen is wide";
  }
  return BodyLine{leading_blanks, kam};
}

// One screen of a page: an optional heading (title on heading_row, a second
// line two rows below it, two empty rows), then the body lines.
struct InfoScreen {
  // A heading on row 3 puts the second line on row 5 and the first body line on row 8.
  int heading_row;  // 0: no heading, the body starts on body_row
  int title_blanks;
  std::string_view title;
  int subtitle_blanks;
  std::string_view subtitle;
  int body_row;  // used only without a heading
  // The span does not own the lines; it refers to the constexpr arrays below, which live as long
  // as the program.
  std::span<const BodyLine> body;
};

// Eight lines below a heading on row 3 take rows 8, 10 and so on to 22, leaving the cursor on row
// 24.
constexpr BodyLine kGeneral1[] = {
    Body(2, TextKey(
                "Všetky tri cykly sa začínajú v okamihu narodenia. Každý z nich má inú dĺžku"_kam)),
    Body(2, TextKey("a sprevádza nás po celý život. V strede kladnej polvlny cyklu sa cítime"_kam)),
    Body(2,
         TextKey(
             "najlepšie, v strede zápornej polvlny nám chýba energia, zdravie alebo radosť."_kam)),
    Body(2, TextKey("Dni, keď cyklus prechádza nulou, nazývame kritickými. Ležia na rozhraní"_kam)),
    Body(2,
         TextKey(
             "kladnej a zápornej časti cyklu, a preto si vtedy treba dávať pozor a vyhýbať"_kam)),
    Body(2,
         TextKey(
             "sa zbytočnej námahe. Ak sa v nulovom bode stretnú dva alebo dokonca všetky tri"_kam)),
    Body(2,
         TextKey(
             "cykly naraz, vzniká dvojnásobne alebo trojnásobne kritický deň a jeho účinok"_kam)),
    Body(2, TextKey("na človeka je ešte oveľa silnejší."_kam)),
};

// Ten lines starting on row 4 also end on row 22; an eleventh would stand on row 24.
constexpr BodyLine kGeneral2[] = {
    Body(5,
         TextKey("Teraz sa chcem obrátiť na tých, ktorí biorytmom neveria a odmietajú ich."_kam)),
    Body(27, TextKey("Neodsudzuj to, čomu nerozumieš!"_kam)),
    Body(5,
         TextKey("Svet je plný vecí, ktoré človek zatiaľ nepozná a nevie si ich vysvetliť."_kam)),
    Body(2, TextKey("Všetko okolo nás pulzuje vo vlastnom rytme. Slnko každé ráno vychádza"_kam)),
    Body(2,
         TextKey(
             "a večer zapadá, Mesiac pravidelne mení svoju tvár, ročné obdobia sa striedajú"_kam)),
    Body(2,
         TextKey(
             "v stálom poradí a s nimi sa mení celá príroda. Aj človek je súčasťou prírody"_kam)),
    Body(2,
         TextKey("a jeho telo je plné pravidelných dejov, od tlkotu srdca až po striedanie"_kam)),
    Body(2, TextKey("bdenia a spánku. Prečo by teda naňho nemohli pôsobiť aj cykly, ktoré sú"_kam)),
    Body(2, TextKey("s prírodou takto pevne zviazané a opakujú sa s rovnakou pravidelnosťou?"_kam)),
    Body(4, TextKey("Skús si pár týždňov všímať svoje dni a čoskoro sa o tom presvedčíš."_kam)),
};

// With its heading on row 2 this body runs from row 7 to row 21.
constexpr BodyLine kPhysical1[] = {
    Body(1,
         TextKey("Fyzický cyklus sa skladá z dvoch polovíc, z ktorých každá trvá 11,5 dňa."_kam)),
    Body(1,
         TextKey(
             "V prvej, kladnej polovici sa cítime telesne dobre, sme výkonní a vydržíme viac"_kam)),
    Body(1, TextKey("než inokedy. Okolo pozitívneho dňa sme vo vynikajúcej forme, plní sily"_kam)),
    Body(1, TextKey("a najodolnejší voči chorobám, ľahšie znášame námahu a rýchlejšie sa"_kam)),
    Body(1,
         TextKey("zotavujeme. To všetko však treba brať s ohľadom na okolnosti, pretože na"_kam)),
    Body(1,
         TextKey(
             "človeka pôsobí oveľa viac vplyvov než len biorytmy: počasie, strava, spánok,"_kam)),
    Body(1,
         TextKey(
             "starosti aj choroby. Kto leží s horúčkou, ten by ani v pozitívny fyzický deň"_kam)),
    Body(1, TextKey("nemal hneď vyskočiť z postele a utekať rúbať drevo."_kam)),
};

constexpr BodyLine kPhysical2[] = {
    Body(2,
         TextKey(
             "V negatívny alebo kritický deň sa nemusíš cítiť zle, ale treba si dávať väčší"_kam)),
    Body(2, TextKey("pozor, pretože vtedy ľahšie dochádza k úrazom. Počas kritických dní sa"_kam)),
    Body(2, TextKey("neodporúča podstupovať operácie, ak sa dajú odložiť na iný deň."_kam)),
};

// The heading on row 4 moves the body down to row 9, so its seven lines end on row 21.
constexpr BodyLine kEmotional1[] = {
    Body(2, TextKey(
                "V pozitívny deň citového cyklu sa najľahšie vyrovnávame s problémami, ktoré"_kam)),
    Body(2,
         TextKey("nás obklopujú. Ľahšie prežívame radosť, sme priateľskejší a trpezlivejší"_kam)),
    Body(2, TextKey("a drobnosti, ktoré by nás inokedy nahnevali, nás vtedy až tak netrápia."_kam)),
    Body(2,
         TextKey("Pozitívny deň však nie je žiadnou zárukou šťastia. Môže sa stať čokoľvek,"_kam)),
    Body(2, TextKey("radostné aj smutné, pretože o tom, čo nás v živote stretne, nakoniec"_kam)),
    Body(2,
         TextKey(
             "rozhoduje osud, a nie biorytmy. Biorytmy iba naznačujú, ako ľahko alebo ťažko"_kam)),
    Body(2, TextKey("budeme prežívať to, čo príde."_kam)),
};

// Five lines from row 5 end on row 13; the larger indents set off the opening and the closing
// sentence.
constexpr BodyLine kEmotional2[] = {
    Body(4,
         TextKey("Aj negatívny alebo kritický deň treba brať pozitívne a neklesať na duchu."_kam)),
    Body(2, TextKey("Vtedy síce hrozí väčšie riziko úrazu alebo nehody, no rovnako sa ti"_kam)),
    Body(2, TextKey("môže prihodiť niečo príjemné. Napríklad po dlhom čase stretneš dobrého"_kam)),
    Body(2, TextKey("priateľa alebo ti poštár prinesie dlho očakávaný list."_kam)),
    Body(16, TextKey("A to ťa hneď poteší a nálada sa ti zlepší."_kam)),
};

// Same layout as the first general screen: eight lines from row 8 to row 22.
constexpr BodyLine kIntellectual1[] = {
    Body(2, TextKey(
                "Približne pol mesiaca myslíme lepšie a rýchlejšie, ľahko si zapamätáme nové"_kam)),
    Body(2, TextKey(
                "veci, sme bystrí, pohotoví a prispôsobiví. V pozitívny deň dosahuje duševná"_kam)),
    Body(2,
         TextKey("činnosť svoj vrchol: najlepšie sa vtedy sústredíme, učíme sa s ľahkosťou"_kam)),
    Body(2, TextKey("a s chuťou tvoríme, takže práca ide od ruky a aj ťažké úlohy sa zdajú"_kam)),
    Body(2,
         TextKey("jednoduché. Nič však netrvá večne. Schopnosti sa na čas stiahnu do úzadia,"_kam)),
    Body(2,
         TextKey(
             "myšlienky sa rozbiehajú, zabúdame a sústrediť sa je zrazu oveľa ťažšie, hoci"_kam)),
    Body(2, TextKey("sa nič zvláštne nestalo a nič nás nebolí. Vtedy si človek často položí"_kam)),
    Body(2, TextKey("otázku: prečo?"_kam)),
};

constexpr BodyLine kIntellectual2[] = {
    Body(2,
         TextKey("Odpoveďou je negatívny deň. Netreba sa však trápiť, čas plynie a cykly sa"_kam)),
    Body(2,
         TextKey("neustále menia, takže čoskoro budeš opäť v poriadku a ktovie, možno v sebe"_kam)),
    Body(2, TextKey("pritom objavíš aj skrytého génia."_kam)),
};

// Clears the screen, writes the screen's lines and waits with PressAnyKey.
// Rows are reached by line breaks only; the body lines' own width makes the
// empty rows between them.
void ShowInfoScreen(Console& console, const InfoScreen& screen) {
  TextScreen& s = console.Screen();
  s.Clear();
  if (screen.heading_row > 0) {
    // The cursor starts on row 1 after the clear, so reaching row n takes n - 1 breaks.
    for (int row = 1; row < screen.heading_row; ++row) s.WriteLn();
    s.Write(Blanks(screen.title_blanks));
    s.WriteLn(Tr(screen.title));
    s.WriteLn();
    s.Write(Blanks(screen.subtitle_blanks));
    s.WriteLn(Tr(screen.subtitle));
    // These two breaks follow the one that ended the second line, which makes two empty rows
    // before the body.
    s.WriteLn();
    s.WriteLn();
  } else {
    // The body_row counts from 1 too: 5 gives four breaks.
    for (int row = 1; row < screen.body_row; ++row) s.WriteLn();
  }
  for (const BodyLine& line : screen.body) {
    s.Write(line.Padded());
    s.WriteLn();
  }
  PressAnyKey(console);
}

// The second screen clears the first, so it must come after the key that ShowInfoScreen waits for.
void ShowInfoPage(Console& console, const InfoScreen& first, const InfoScreen& second) {
  ShowInfoScreen(console, first);
  ShowInfoScreen(console, second);
}

void DrawInformationMenu(TextScreen& s) {
  constexpr std::string_view kEntries[] = {
      TextKey("( A )   Všeobecné informácie."_kam),
      TextKey("( B )   Informácie o fyzickom cykle."_kam),
      TextKey("( C )   Informácie o citovom cykle."_kam),
      TextKey("( D )   Informácie o intelektuálnom cykle."_kam),
      TextKey("( E )   Pokračovanie."_kam),
  };
  s.Clear();
  for (int row = 1; row < 7; ++row) s.WriteLn();
  bool first = true;
  for (std::string_view entry : kEntries) {  // rows 7, 9, ... 15
    // The extra break goes between entries, not before the first, which keeps that one on row 7.
    if (!first) s.WriteLn();
    first = false;
    s.Write(Blanks(15));
    s.WriteLn(Tr(entry));
  }
  // The last entry leaves the cursor on row 16, and three breaks take it to row 19.
  for (int row = 16; row < 19; ++row) s.WriteLn();
  s.Write(Blanks(16));
  // No line end here: the cursor stays in column 26 (16 blanks and 9 characters before it), where
  // InformationMenu writes the chosen letter.
  s.Write("???  -   ");
}

}  // namespace

// In both descriptions the fields follow the order of InfoScreen. A heading_row of 0 in the second
// leaves its title fields unused and makes body_row count.
void ShowGeneralInformation(Console& console) {
  ShowInfoPage(console,
               {3, 12, TextKey("U každého človeka existujú tri biologické cykly :"_kam), 16,
                TextKey("Fyzický, citový a intelektuálny cyklus."_kam), 0, kGeneral1},
               {0, 0, {}, 0, {}, 4, kGeneral2});
}

void ShowPhysicalCycleInformation(Console& console) {
  ShowInfoPage(
      console,
      {2, 27, TextKey("FYZICKÝ  CYKLUS."_kam), 29, TextKey("Trvá 23 dní."_kam), 0, kPhysical1},
      {0, 0, {}, 0, {}, 5, kPhysical2});
}

void ShowEmotionalCycleInformation(Console& console) {
  ShowInfoPage(
      console,
      {4, 29, TextKey("CITOVÝ  CYKLUS."_kam), 31, TextKey("Trvá 28 dní."_kam), 0, kEmotional1},
      {0, 0, {}, 0, {}, 5, kEmotional2});
}

void ShowIntellectualCycleInformation(Console& console) {
  ShowInfoPage(console,
               {3, 28, TextKey("INTELEKTUÁLNY CYKLUS."_kam), 32, TextKey("Trvá 33 dní."_kam), 0,
                kIntellectual1},
               {0, 0, {}, 0, {}, 5, kIntellectual2});
}

void InformationMenu(Console& console) {
  // Every round draws the menu again, since the information screens have cleared it, and turns the
  // cursor back on for the next choice.
  for (;;) {
    DrawInformationMenu(console.Screen());
    ShowCursor(console);
    // Zero means that no valid letter has come yet; other keys are passed over without a beep or
    // an echo.
    char choice = 0;
    while (choice == 0) {
      const std::uint8_t pressed = console.ReadKey();
      for (char letter : {'A', 'B', 'C', 'D', 'E'}) {
        // The letter from the list is kept, not the byte pressed, so the echo and the switch deal
        // with A to E alone.
        if (IsLetterKey(pressed, letter)) choice = letter;
      }
    }
    HideCursor(console);
    console.Screen().Write(std::string(1, choice));
    Beep(console);
    // The pause keeps the echoed letter in view before the next screen replaces the menu.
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
      // Only E can get here, because the key loop admits just the five letters. A new menu letter
      // needs its own case, or it would leave the menu as E does.
      default:
        return;  // E: go on with the section
    }
  }
}

}  // namespace vlnoskop
