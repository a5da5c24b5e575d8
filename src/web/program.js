// The program, once loaded: its instance, its code page (its bytes and the
// characters they stand for), and calls into it with a file's name while it
// waits for a key.

let program = null;
let kamOf = null;                   // Unicode code point -> Kamenický byte
const unicodeOf = new Array(256);   // and back

export function setProgram(m) {
  program = m;
  kamOf = new Map();
  for (let b = 0; b < 256; b++) {
    unicodeOf[b] = m._vlnoskop_unicode_of(b);
    kamOf.set(unicodeOf[b], b);
  }
}

// The language of the program's texts from now on ("sk", "cs", "en").
export function setLanguage(code) {
  program.ccall('vlnoskop_set_language', 'number', ['string'], [code]);
}

// The letters that answer the program's questions in its language: yes,
// no, woman, man.
export function answerLetters() {
  return program.ccall('vlnoskop_answer_letters', 'string', [], []).split('');
}

// Runs the program from its start; resolves when it ends.
export function runProgram() {
  return program.ccall('vlnoskop_run', 'number', [], [], { async: true });
}

// Hands the program a paste's bytes (it types them in where it reads a
// line); false where this build of it takes no paste.
export function offerPasteBytes(bytes) {
  if (!program._vlnoskop_offer_paste) return false;
  program.ccall('vlnoskop_offer_paste', null, ['array', 'number'], [new Uint8Array(bytes), bytes.length]);
  return true;
}

// The program forgets the file (and lists its files anew).
export function deleteFile(name) {
  callWithName(program._vlnoskop_delete_file, name);
}

// Gives the program a file kept from an earlier visit, before it starts.
export function keepStoredFile(name, bytes, complete) {
  const at = program.ccall('vlnoskop_stored_file_room', 'number', ['number'], [bytes.length]);
  program.HEAPU8.set(bytes, at);
  program.ccall('vlnoskop_keep_stored_file', null, ['string', 'number'], [name, complete ? 1 : 0]);
}

// Whether the program is there to take text (its code page is known).
export function loaded() {
  return kamOf !== null;
}

// The program's byte of a character, or undefined where the code page has
// none (such a letter is dropped, as the terminal edition drops it) or the
// byte is a control character.
export function byteOf(ch) {
  const b = kamOf.get(ch.codePointAt(0));
  return b !== undefined && b >= 0x20 ? b : undefined;
}

// The UTF-8 copy of a file's Kamenický bytes.
export function kamToUtf8(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 4096) {
    text += String.fromCodePoint(...Array.from(bytes.subarray(i, i + 4096), (b) => unicodeOf[b]));
  }
  return new TextEncoder().encode(text);
}

// Calls the program's function with the name, while the program waits
// for a key: directly, as ccall would take the waiting program's stack
// for its own and answer with a promise.
export function callWithName(fn, name) {
  const utf8 = new TextEncoder().encode(name);
  const at = program._vlnoskop_stored_file_room(utf8.length + 1);
  program.HEAPU8.set(utf8, at);
  program.HEAPU8[at + utf8.length] = 0;
  return fn(at);
}

// The bytes of the file as the program holds them now, from `from` on.
export function bytesOf(name, from = 0) {
  const at = callWithName(program._vlnoskop_file_data, name);
  const size = program._vlnoskop_file_data_size();
  return program.HEAPU8.slice(at + Math.min(from, size), at + size);
}
