/*
 * Shows five pages of introduction to the partner section, one after another. PartnerIntro clears
 * the screen for a page, writes its text by fixed row numbers and calls PressAnyKey before the
 * next page replaces it. Body text goes through WriteBody, which centres it on alternate rows;
 * lines with their own indent go straight to WriteAt. The rows are chosen by hand for the number
 * of lines, so adding a line to a page means checking where its last row falls.
 */
#include "partner/partner_intro.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/kamenicky.h"
#include "platform/texts.h"
#include "ui/conventions.h"

namespace vlnoskop {

namespace {

// Body lines are written without their leading blanks here and centred in
// the 79 columns a line may use.
std::string Centred(std::string_view text) {
  // The length in bytes serves as the width in columns, which holds for Kamenický text with its
  // one byte per character, but would not for UTF-8.
  constexpr std::size_t kWidth = 79;
  // An odd remainder goes to the right: 60 characters leave 19 columns, 9 before and 10 after. The
  // comparison must come before the subtraction, which is unsigned and would wrap to a huge indent
  // for a text longer than 79.
  const std::size_t indent = text.size() < kWidth ? (kWidth - text.size()) / 2 : 0;
  return std::string(indent, ' ') + std::string(text);
}

// A line that carries its own leading blanks, at column 1 of the row.
void WriteAt(TextScreen& s, int row, std::string_view text) {
  // Column 1 is required, since the blanks in the text are its whole indent.
  s.GotoXY(1, row);
  s.WriteLn(text);
}

// The body on every other row from the first, each line ended.
void WriteBody(TextScreen& s, int first_row, std::initializer_list<std::string_view> lines) {
  // Line n, counted from 0, lands in first_row + 2n, with no check against the screen's height.
  // The views are used up before the call returns, so the caller's list may be a temporary.
  int row = first_row;
  for (std::string_view line : lines) {
    WriteAt(s, row, Centred(line));
    row += 2;
  }
}

}  // namespace

void PartnerIntro(Console& console) {
  TextScreen& s = console.Screen();

  s.Clear();
  WriteAt(s, 4, Tr("               Milé dievča, chalan, žena, muž, drahý človek ! "_kam));
  // Eight lines from row 7 end in row 21, three rows below the greeting at the start.
  WriteBody(
      s, 7,
      {
          Tr("Vitaj, zvedavá duša, ktorá si sa odhodlala nazrieť do tejto časti programu."_kam),
          Tr("Čo ti tento program dá? Nuž, kopu písmen na obrazovke, kúsok obsadeného"_kam),
          Tr("miesta na disku a ak budeš mať šťastie, aj trochu dobrej nálady."_kam),
          Tr("Ale vážne: povie ti aj niečo dôležité o tebe a o tvojom partnerovi,"_kam),
          Tr("či už ho máš po boku dnes, alebo ho ešte len stretneš."_kam),
          Tr("Dozvieš sa, nakoľko sa k sebe hodíte z hľadiska biorytmov,"_kam),
          Tr("teda ako veľmi sa zhodujú vaše fyzické, citové a intelektuálne cykly."_kam),
          Tr("Zhodu v každom cykle ti program vyjadrí v percentách."_kam),
      });
  PressAnyKey(console);

  s.Clear();
  WriteBody(s, 4,
            {
                Tr("Najlepšie je, keď sú si cykly oboch partnerov čo najpodobnejšie."_kam),
                Tr("Vtedy sa obaja v rôznych životných situáciách cítia podobne,"_kam),
                Tr("prežívajú ich rovnako a ľahšie si navzájom porozumejú."_kam),
                Tr("Ak je zhoda malá alebo žiadna, jeden sa vznáša v oblakoch,"_kam),
                Tr("zatiaľ čo druhý stojí oboma nohami pevne na zemi."_kam),
                Tr("Ona by rada tancovala do rána, on túži len po tichu a teplých papučiach;"_kam),
                Tr("on sa smeje na plné hrdlo a ona by najradšej plakala."_kam),
                Tr("Takéto rozdiely sa síce dajú prekonať, no často vedú k nedorozumeniam"_kam),
                Tr("a napokon aj k problémom, ktorým sa dalo predísť."_kam),
            });
  PressAnyKey(console);

  s.Clear();
  // The longest page, hence the high start: 11 lines from row 2 reach row 22, where a start in row
  // 4 would take them to row 24.
  WriteBody(
      s, 2,
      {
          Tr("Život a city človeka však závisia od mnohých ďalších vecí, nielen od cyklov"_kam),
          Tr("prírody. Svoju úlohu tu zohráva karma, osud, ba aj celý vesmír."_kam),
          Tr("Ak teda zistíte, že sa k sebe podľa výpočtu veľmi nehodíte,"_kam),
          Tr("nevzdávajte to hneď a nehnevajte sa ani na program, ani na jeho autora."_kam),
          Tr("Fakty sú fakty a nik ich nezmení,"_kam),
          Tr("no čo s nimi urobíte, to záleží len a len na vás dvoch."_kam),
          Tr("Láska je silnejšia než rady akéhokoľvek programu."_kam),
          Tr("Ľudia sa napokon aj tak rozhodujú srdcom, a nie podľa čísel"_kam),
          Tr("na obrazovke, a je to tak správne."_kam),
          Tr("Či ste sa rozhodli dobre, to ukáže až čas."_kam),
          Tr("Prajem vám, aby ukázal, že áno."_kam),
      });
  PressAnyKey(console);

  s.Clear();
  // This heading carries its own blanks, so it must not pass through Centred, which would count
  // them as text and indent it further.
  WriteAt(s, 4, Tr("       Tak a ešte niečo k druhej časti  -  Hľadanie vhodného partnera."_kam));
  WriteBody(s, 9,
            {
                Tr("Táto časť programu vyhľadá dátumy narodenia ľudí, ktorí sa k tebe hodia"_kam),
                Tr("do takej miery, akú si zvolíš. A načo je to dobré, spýtaš sa?"_kam),
                Tr("Nuž, pre zábavu či zo zvedavosti. A ak máš zmysel pre humor,"_kam),
                Tr("môžeš si zoznam dátumov vytlačiť, vyjsť s ním na ulicu"_kam),
                Tr("a pýtať sa okoloidúcich, či sa nenarodili v niektorý z tých dní."_kam),
                Tr("Ktovie, možno práve takto stretneš toho pravého človeka."_kam),
            });
  PressAnyKey(console);

  // The accuracy figure is only text shown to the user.
  s.Clear();
  // Five lines from row 5 end in row 13, which leaves rows 14 and 15 empty above the closing wish
  // in row 16. A sixth line would fill row 15 and close that gap.
  WriteBody(s, 5,
            {
                Tr("A na záver posledná funkcia programu: predpoveď, či sa vám narodí"_kam),
                Tr("chlapec alebo dievča, podľa dátumu počatia. Presnosť tohto algoritmu"_kam),
                Tr("vraj dosahuje 88,35 %. Či je to pravda, to si už overte sami."_kam),
                Tr("Podľa môjho názoru je však plánovať si syna alebo dcéru neľudské,"_kam),
                Tr("veď dieťa bude pre rodičov pokladom, či už to bude syn, alebo dcéra."_kam),
            });
  WriteAt(s, 16, Tr("                           Nech je všetko tak, ako má byť."_kam));
  // The last page needs this call too: without it PartnerIntro would return at once, and whatever
  // the caller draws next could replace the text unread.
  PressAnyKey(console);
}

}  // namespace vlnoskop
