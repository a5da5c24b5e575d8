// The page's sound: the click of an accepted key, the program's beep, the
// tone of a key that found no room, and the switch that mutes them all
// (remembered for the next visit).

const MUTE_KEY = 'vlnoskop.mute';

let audio = null;
let muted = false;

// The click of an accepted key and the program's beep: 1000 Hz, square,
// 10 ms. A key that finds the type-ahead full is dropped with a lower,
// longer tone (as the PC's keyboard beeped), unlike any of the program's.
export const CLICK = { hz: 1000, s: 0.01 };
export const FULL = { hz: 440, s: 0.06 };

// The switch, set as the last visit left it; `changed` runs after it was
// used.
export function startMuteSwitch(changed) {
  const mute = document.getElementById('mute');
  try {
    muted = window.localStorage.getItem(MUTE_KEY) === '1';
  } catch (err) {
    muted = false;
  }
  mute.checked = muted;
  mute.addEventListener('change', () => {
    muted = mute.checked;
    try {
      window.localStorage.setItem(MUTE_KEY, muted ? '1' : '0');
    } catch (err) {
      // Without storage the switch holds for this visit only.
    }
    changed();
  });
}

// Browsers allow sound after a user's gesture: the first key makes it.
export function startAudio() {
  if (audio || !window.AudioContext) return;
  audio = new AudioContext();
}

export function beep(tone = CLICK) {
  if (muted || !audio) return;
  if (audio.state === 'suspended') audio.resume();
  const t = audio.currentTime;
  const osc = audio.createOscillator();
  const gain = audio.createGain();
  osc.type = 'square';
  osc.frequency.value = tone.hz;
  gain.gain.value = 0.08;
  osc.connect(gain).connect(audio.destination);
  osc.start(t);
  osc.stop(t + tone.s);
}
