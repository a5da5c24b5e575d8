// The page's own texts, all in one place, in the page's language: the
// labels and the words its script sets (the screen's, the results files'
// list and its question). The words of the page's frame stand in index.html
// (Slovak) and language.js (the others).
import { LANG } from './language.js';

const TEXTS = {
  sk: {
    locale: 'sk-SK',
    refusedNow: (kept, size, open) =>
      `(prehliadač odmietol uložiť celý súbor, jeho úložisko je plné: uchová sa len ${kept} z ${size}; `
      + `kým je stránka otvorená, stiahnutie dá ${open ? 'všetko doteraz zapísané' : 'celý súbor'})`,
    refusedBefore: '(neúplný: prehliadač odmietol uložiť zvyšok, jeho úložisko bolo plné)',
    forThisVisit: 'Tento prehliadač súbory neuchováva (súkromné okno alebo vypnuté úložisko): '
      + 'zostanú len do zatvorenia stránky, stiahni si ich.',
    chart: 'Graf biorytmov: fyzický, citový a intelektuálny cyklus; pokračuj ľubovoľnou klávesou alebo ťuknutím',
    beingWritten: '(program doň ešte zapisuje)',
    interrupted: '(neúplný: stránka bola zatvorená počas zápisu)',
    beingWrittenTitle: 'Program do súboru ešte zapisuje',
    downloadWhole: {
      kamenicky: 'stiahnuť (v kódovaní Kamenických, ako ho program zapísal)',
      ascii: 'stiahnuť (ASCII, ako ho program zapísal)',
    },
    downloadPart: {
      kamenicky: 'stiahnuť doteraz zapísanú časť (kódovanie Kamenických)',
      ascii: 'stiahnuť doteraz zapísanú časť (ASCII)',
    },
    copyWhole: 'kópia v UTF-8 na čítanie',
    copyPart: 'jej kópia v UTF-8',
    delete: 'zmazať',
    deleteLabel: (name) => `Zmazať súbor ${name}`,
    askLabel: (name) => `Naozaj zmazať súbor ${name}?`,
    askText: (name) => `Naozaj zmazať ${name}?`,
    yes: 'áno, zmazať',
    yesLabel: (name) => `Áno, zmazať súbor ${name}`,
    no: 'nie',
    noLabel: (name) => `Nie, nechať súbor ${name}`,
  },
  cs: {
    locale: 'cs-CZ',
    refusedNow: (kept, size, open) =>
      `(prohlížeč odmítl uložit celý soubor, jeho úložiště je plné: uchová se jen ${kept} z ${size}; `
      + `dokud je stránka otevřená, stažení dá ${open ? 'vše dosud zapsané' : 'celý soubor'})`,
    refusedBefore: '(neúplný: prohlížeč odmítl uložit zbytek, jeho úložiště bylo plné)',
    forThisVisit: 'Tento prohlížeč soubory neuchovává (anonymní okno nebo vypnuté úložiště): '
      + 'zůstanou jen do zavření stránky, stáhni si je.',
    chart: 'Graf biorytmů: fyzický, citový a intelektuální cyklus; pokračuj libovolnou klávesou nebo ťuknutím',
    beingWritten: '(program do něj ještě zapisuje)',
    interrupted: '(neúplný: stránka byla zavřena během zápisu)',
    beingWrittenTitle: 'Program do souboru ještě zapisuje',
    downloadWhole: {
      kamenicky: 'stáhnout (v kódování Kamenických, jak ho program zapsal)',
      ascii: 'stáhnout (ASCII, jak ho program zapsal)',
    },
    downloadPart: {
      kamenicky: 'stáhnout dosud zapsanou část (kódování Kamenických)',
      ascii: 'stáhnout dosud zapsanou část (ASCII)',
    },
    copyWhole: 'kopie v UTF-8 ke čtení',
    copyPart: 'její kopie v UTF-8',
    delete: 'smazat',
    deleteLabel: (name) => `Smazat soubor ${name}`,
    askLabel: (name) => `Opravdu smazat soubor ${name}?`,
    askText: (name) => `Opravdu smazat ${name}?`,
    yes: 'ano, smazat',
    yesLabel: (name) => `Ano, smazat soubor ${name}`,
    no: 'ne',
    noLabel: (name) => `Ne, nechat soubor ${name}`,
  },
  en: {
    locale: 'en-GB',
    refusedNow: (kept, size, open) =>
      `(the browser refused to store the whole file, its storage is full: only ${kept} of ${size} are kept; `
      + `while the page is open, the download gives ${open ? 'everything written so far' : 'the whole file'})`,
    refusedBefore: '(incomplete: the browser refused to store the rest, its storage was full)',
    forThisVisit: 'This browser keeps no files (a private window or storage switched off): '
      + 'they stay only until the page is closed, so download them.',
    chart: 'Biorhythm chart: the physical, emotional and intellectual cycles; press any key or tap to go on',
    beingWritten: '(the program is still writing it)',
    interrupted: '(incomplete: the page was closed while it was written)',
    beingWrittenTitle: 'The program is still writing the file',
    downloadWhole: {
      kamenicky: 'download (in the Kamenický encoding, as the program wrote it)',
      ascii: 'download (ASCII, as the program wrote it)',
    },
    downloadPart: {
      kamenicky: 'download the part written so far (Kamenický encoding)',
      ascii: 'download the part written so far (ASCII)',
    },
    copyWhole: 'a UTF-8 copy to read',
    copyPart: 'its UTF-8 copy',
    delete: 'delete',
    deleteLabel: (name) => `Delete the file ${name}`,
    askLabel: (name) => `Really delete the file ${name}?`,
    askText: (name) => `Really delete ${name}?`,
    yes: 'yes, delete',
    yesLabel: (name) => `Yes, delete the file ${name}`,
    no: 'no',
    noLabel: (name) => `No, keep the file ${name}`,
  },
};
const T = TEXTS[LANG] || TEXTS.sk;

// What the screen's picture is while it shows the chart.
export const CHART_LABEL = T.chart;

// A file's state beside its name.
export const FILE_BEING_WRITTEN = T.beingWritten;
export const FILE_INTERRUPTED = T.interrupted;
export const FILE_BEING_WRITTEN_TITLE = T.beingWrittenTitle;
// The browser's storage refused to keep a file whole: at once, and on the
// next visit.
export const fileRefusedNow = (kept, size, open) =>
  T.refusedNow(`${kept.toLocaleString(T.locale)} B`, `${size.toLocaleString(T.locale)} B`, open);
export const FILE_REFUSED_BEFORE = T.refusedBefore;
// The browser keeps no files (a private window, storage switched off).
export const FILES_FOR_THIS_VISIT = T.forThisVisit;

// A file's two downloads: whole, or the part written so far; named by how
// the file was written (Kamenický where it holds a letter beyond ASCII), in
// whichever language the page speaks.
export const downloadWhole = (kamenicky) => T.downloadWhole[kamenicky ? 'kamenicky' : 'ascii'];
export const downloadPart = (kamenicky) => T.downloadPart[kamenicky ? 'kamenicky' : 'ascii'];
export const COPY_WHOLE = T.copyWhole;
export const COPY_PART = T.copyPart;

// Deleting a file, and the question asked first.
export const DELETE = T.delete;
export const deleteLabel = T.deleteLabel;
export const askLabel = T.askLabel;
export const askText = T.askText;
export const YES = T.yes;
export const yesLabel = T.yesLabel;
export const NO = T.no;
export const noLabel = T.noLabel;
