// The page's start: it loads the program, hands it the page's parts (the
// screen it paints, the keys it takes, the beep, the results files' list),
// gives it the files kept from earlier visits, runs it (again, after it
// ended) and offers the page as an app.
import { LANG, setAnswerLetters, startLanguageSwitch } from './language.js';
import { giveKeysBack, startKeypad } from './keypad.js';
import { endRun, nextKey, pushKey, startKeys, startRun, takeByte, typeText } from './keys.js';
import { leaveWithoutAsking, listFiles, restoreFiles, writingFiles } from './files.js';
import { answerLetters, runProgram, setLanguage, setProgram } from './program.js';
import { fit, hideChart, paint, setAwaiting, setMirror, showChart } from './screen.js';
import { CLICK, beep, startMuteSwitch } from './sound.js';

const box = document.getElementById('screen-box');
const ended = document.getElementById('ended');
const restart = document.getElementById('restart');

const hooks = {
  vlnoskopPaint: paint,
  vlnoskopMirror: setMirror,
  vlnoskopTakeKey: takeByte,
  // anyKey: the program takes any key here (no question is answered);
  // line: the key goes into a line being read.
  vlnoskopWaitForKey: (anyKey, line) => {
    box.dataset.waits = anyKey ? 'key' : line ? 'line' : 'answer';
    setAwaiting(true);
    return nextKey().then(() => {
      delete box.dataset.waits;
      setAwaiting(false);
    });
  },
  vlnoskopBeep: () => beep(CLICK),
  vlnoskopShowChart: showChart,
  vlnoskopHideChart: hideChart,
  vlnoskopFiles: listFiles,
};

function run() {
  startRun();
  ended.hidden = true;
  runProgram().then(() => {
    endRun();
    setAwaiting(false);
    ended.hidden = false;
  });
}

restart.addEventListener('click', () => {
  run();
  giveKeysBack();
});

startLanguageSwitch({ busy: writingFiles, letGo: leaveWithoutAsking, cancelled: giveKeysBack });
// The keys belong to the program again, not to the switch.
startMuteSwitch(() => setTimeout(giveKeysBack));
startKeys();
startKeypad({ pushKey, typeText });
fit();

// Served over HTTP(S), the page keeps its files for opening with no
// network (and as an installed app); opened from the disk it needs none.
// (From the disk the browser would refuse the manifest, with an error.)
// Offered once the menu is on the screen, so as not to delay it.
function offerApp() {
  if (location.protocol !== 'https:' && location.protocol !== 'http:') return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = LANG === 'sk' ? 'manifest.webmanifest' : `manifest.${LANG}.webmanifest`;
  document.head.appendChild(manifest);
  if (navigator.serviceWorker) navigator.serviceWorker.register('service_worker.js').catch(() => {});
}

window.createVlnoskop(hooks).then(async (m) => {
  setProgram(m);
  setLanguage(LANG);
  setAnswerLetters(answerLetters());
  await restoreFiles();
  giveKeysBack();
  run();
  requestAnimationFrame(() => setTimeout(offerApp));
});
