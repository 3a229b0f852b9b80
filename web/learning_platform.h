// What the page tells a learning platform that launched it (the page's half:
// velmorant5-scorm.js): each exercise shown and each press of "Valider", with what the
// window judged. The page decides whether anyone is told. The names: web/bridge.json.
#pragma once

class TForm1;

// Starts passing the window's exercises and judgements to the page.
void StartReporting(TForm1& window);
