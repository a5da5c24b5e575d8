// Starts the page's script: its ES modules (page.js and what it imports),
// or, on a page opened from the disk, where a browser loads no module, the
// same modules joined into one script by the build.
(function () {
  'use strict';
  const script = document.createElement('script');
  if (window.location.protocol === 'file:') {
    script.src = 'page_joined.js';
  } else {
    script.type = 'module';
    script.src = 'page.js';
  }
  document.head.appendChild(script);
})();
