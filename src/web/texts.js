// The page's own texts, in Slovak, all in one place: the labels and the
// words its script sets (the screen's, the results files' list and its
// question). The words of the page's frame stand in index.html.

// What the screen's picture is while it shows the chart.
export const CHART_LABEL =
  'Graf biorytmov: fyzický, citový a intelektuálny cyklus; pokračuj ľubovoľnou klávesou alebo ťuknutím';

// A file's state beside its name.
export const FILE_BEING_WRITTEN = '(program doň ešte zapisuje)';
export const FILE_INTERRUPTED = '(neúplný: stránka bola zatvorená počas zápisu)';
export const FILE_BEING_WRITTEN_TITLE = 'Program do súboru ešte zapisuje';
// The browser's storage refused to keep a file whole: at once, and on the
// next visit.
const bytes = (n) => `${n.toLocaleString('sk-SK')} B`;
export const fileRefusedNow = (kept, size, open) =>
  `(prehliadač odmietol uložiť celý súbor, jeho úložisko je plné: uchová sa len ${bytes(kept)} z ${bytes(size)}; `
  + `kým je stránka otvorená, stiahnutie dá ${open ? 'všetko doteraz zapísané' : 'celý súbor'})`;
export const FILE_REFUSED_BEFORE = '(neúplný: prehliadač odmietol uložiť zvyšok, jeho úložisko bolo plné)';
// The browser keeps no files (a private window, storage switched off).
export const FILES_FOR_THIS_VISIT =
  'Tento prehliadač súbory neuchováva (súkromné okno alebo vypnuté úložisko): '
  + 'zostanú len do zatvorenia stránky, stiahni si ich.';

// A file's two downloads: whole, or the part written so far.
export const DOWNLOAD_WHOLE = 'stiahnuť (v kódovaní Kamenických, ako ho program zapísal)';
export const DOWNLOAD_PART = 'stiahnuť doteraz zapísanú časť (kódovanie Kamenických)';
export const COPY_WHOLE = 'kópia v UTF-8 na čítanie';
export const COPY_PART = 'jej kópia v UTF-8';

// Deleting a file, and the question asked first.
export const DELETE = 'zmazať';
export const deleteLabel = (name) => `Zmazať súbor ${name}`;
export const askLabel = (name) => `Naozaj zmazať súbor ${name}?`;
export const askText = (name) => `Naozaj zmazať ${name}?`;
export const YES = 'áno, zmazať';
export const yesLabel = (name) => `Áno, zmazať súbor ${name}`;
export const NO = 'nie';
export const noLabel = (name) => `Nie, nechať súbor ${name}`;
