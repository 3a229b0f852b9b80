// The page as a blind pupil meets it: Orca and the browser's own window on the private
// display tests/display/screen_reader.sh gives (Orca already started), the page opened
// and then played with real keys alone (X key events, as a keyboard sends them): no
// click, no focus and no value set by a script. What Orca says is checked at each step,
// from the page's load to its closing message; the finished exercise is read over in
// browse mode from the page's top, where a pupil starts, and from the focused control,
// and a second exercise follows. The same play in Chromium and in Firefox ESR.
// Usage: screen_reader.sh node orca_page.mjs PAGE_FOLDER chromium|firefox.
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { expectedAnswers, readInstruction, until } from "./engines.mjs";
import { boxNames, check, opening, run, saying, texts } from "./harness.mjs";

// The boxes' names, as Orca says them; the first sentences of what the owl says.
const box = boxNames.map(saying);
const advice = saying(opening(texts.FirstStageAdvice));
const passed = saying(opening(texts.FirstStagePassedHeard));
const congratulations = saying(opening(texts.Congratulations));

const log = () => readFileSync(process.env.SPEECH_LOG, "utf8");
let mark = 0;
// Waits until what Orca said since the last step matches every pattern; the mark then
// moves past it.
async function heard(what, ...patterns) {
  return heardWithin(30000, what, ...patterns);
}

async function heardWithin(milliseconds, what, ...patterns) {
  const deadline = Date.now() + milliseconds;
  for (;;) {
    const said = log().slice(mark);
    if (patterns.every((pattern) => pattern.test(said))) {
      console.log(`-- ${what}:\n${said.trim()}\n`);
      mark = log().length;
      return said;
    }
    if (Date.now() > deadline)
      throw new Error(`${what}: not heard; said since the last step: ${JSON.stringify(said)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Waits until Orca has said nothing new for a moment, and moves the mark past it.
async function quiet(moment = 800) {
  let size = log().length;
  let since = Date.now();
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    if (log().length !== size) {
      size = log().length;
      since = Date.now();
    } else if (Date.now() - since >= moment) {
      break;
    }
  }
  mark = log().length;
}

// Real keys, one at a time, each followed by a short pause, as a listening pupil types.
const key = (...keys) => execFileSync("xdotool", ["key", "--delay", "80", ...keys]);
const type = (text) => execFileSync("xdotool", ["type", "--delay", "80", text]);
// Orca's own commands: "where am I" and the browse/focus mode switch (Orca+A).
const whereAmI = () => key("KP_Enter");
const toggleBrowseMode = () => execFileSync("xdotool", ["keydown", "Insert", "key", "a", "keyup", "Insert"]);

// Each browser as a pupil has it: its own window, French, and its accessibility on, as
// each turns it on for a running screen reader. `open()` gives the browser and its
// page, whose `read(script)` runs a script there (only to read the exercise drawn:
// nothing the page or the pupil does goes through it).
const browsers = {
  chromium: {
    addressBar: /Address and search bar|barre d'adresse/i,
    invalidHeard: /saisie non valable|non valide/,
    resultBoxWhereAmI: box[5],
    async open() {
      const browser = await chromium.launch({
        executablePath: "/usr/bin/chromium", headless: false,
        args: ["--no-sandbox", "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-quic", "--force-renderer-accessibility", "--use-angle=swiftshader",
               "--enable-unsafe-swiftshader", "--lang=fr", "--accept-lang=fr", "--disable-translate",
               "--disable-features=Translate,TranslateUI"],
      });
      const context = await browser.newContext({ viewport: { width: 1000, height: 700 }, locale: "fr-FR" });
      const page = await context.newPage();
      return { read: (script) => page.evaluate(new Function(script)), close: () => browser.close() };
    },
  },
  firefox: {
    addressBar: /Search or enter address|Rechercher ou saisir une adresse/i,
    // Firefox gives the box the invalid-entry state (which NVDA says), but tells its
    // text's "invalid" attribute false, which is what Orca 43 reads: Orca hears the
    // pink box only by its description.
    invalidHeard: /./,
    // Orca 43's "where am I" in a Firefox box the pupil has typed into gives what it
    // holds without its name (the box is its own "prior object" there); the name was
    // heard on arriving.
    resultBoxWhereAmI: /./,
    async open() {
      const profile = mkdtempSync(path.join(tmpdir(), "velmorant5-firefox-"));
      const browser = await puppeteer.launch({
        browser: "firefox", protocol: "webDriverBiDi", headless: false, executablePath: "/usr/bin/firefox-esr",
        userDataDir: profile, env: { ...process.env, GNOME_ACCESSIBILITY: "1" },
        extraPrefsFirefox: { "intl.accept_languages": "fr-FR, fr", "browser.aboutwelcome.enabled": false,
                             "browser.startup.homepage_override.mstone": "ignore",
                             "browser.shell.checkDefaultBrowser": false },
      });
      const [page] = await browser.pages();
      return {
        read: (script) => page.evaluate(new Function(script)),
        close: async () => {
          await browser.close();
          rmSync(profile, { recursive: true, force: true });
        },
      };
    },
  },
};
const name = process.argv[3];
const chosen = browsers[name];
check(chosen, `no such browser: ${name}`);

run(`Web.read_by_orca.${name}`, async ({ server }) => {
  await heard("the screen reader started", /\S/);
  await quiet();
  const browser = await chosen.open();
  try {
    // The address typed into the address bar, where a new tab has the focus, and Enter.
    await heard("a new tab, its address bar focused", chosen.addressBar);
    await quiet();
    const loaded = log().length;
    type(server.url);
    key("Return");

    // Once loaded, the focus is on the window's first control: heard, then Tab and
    // Shift+Tab move through the window's controls, each heard.
    await heard("the page opened on Nouvelle consigne", /Nouvelle consigne bouton/);
    await quiet();
    // (Orca's own "Chargement de … terminé" is the browser's loading, not the page's.)
    check(!/Chargement de l'exercice/.test(log().slice(log().indexOf("Nouvelle consigne bouton"))),
          "the loading message was spoken after loading");
    // The first Tab, once: a pupil who hears nothing after a key does not know it was
    // taken.
    key("Tab");
    await heardWithin(10000, "the first Tab, to Quitter", /Quitter bouton/);
    key("shift+Tab");
    await heard("Shift+Tab back to Nouvelle consigne", /Nouvelle consigne bouton/);
    await quiet();

    key("space");
    const [[factor, first, sign, , second], result] =
      expectedAnswers(await until("no instruction", () => browser.read(readInstruction)));
    const said = await heard("a new exercise: the first box, with the instruction", box[0], /consigne/);
    check(!/lecture seule/.test(said), "an open box was said read-only");
    await quiet();

    // The sign wrong; Tab from box to box, each heard.
    const wrongSign = sign === "-" ? "+" : "-";
    const typed = [factor, first, wrongSign, factor, second];
    const next = [box[1], box[2], box[3], box[4], /Valider bouton/];
    for (let i = 0; i < typed.length; ++i) {
      type(typed[i]);
      key("Tab");
      await heard(`Tab to ${next[i]}`, next[i]);
    }
    await quiet();
    key("space");
    await heard("the advice: the wrong box named, and its help key",
                advice, new RegExp(`À corriger[^]*${boxNames[2]}`), /F1 donne son aide/);
    await quiet();

    // The advice again, on reaching "OK".
    key("Tab");
    await heard("Tab to OK, which tells the advice again", /OK bouton/, advice);
    await quiet();
    key("shift+Tab");
    await heard("Shift+Tab back to Valider", /Valider bouton/);

    for (const previous of [box[4], box[3]]) {
      key("shift+Tab");
      await heard(`Shift+Tab to ${previous}`, previous);
    }
    key("shift+Tab");
    await heard("the pink sign box", box[2], chosen.invalidHeard, /à corriger/);
    await quiet();
    key("F1");
    await heard("the sign box's help by F1", saying(texts.BoxHelp[2].split(" +")[0]), saying(texts.SpacesHint.trim()));
    await quiet();

    // What a box holds, by "where am I".
    type(sign);
    await quiet();
    whereAmI();
    await heard("where am I in the mended sign box: what it holds", sign === "-" ? /moins/ : /plus/);
    await quiet();
    for (const following of [box[3], box[4], /Valider bouton/]) {
      key("Tab");
      await heard(`Tab to ${following}`, following);
    }
    await quiet();
    key("space");
    await heard("the first stage right, the result box next", box[5], passed);
    await quiet();

    // A minus typed in the box is read as one.
    type("9-4");
    await quiet();
    whereAmI();
    await heard("where am I in the result box", chosen.resultBoxWhereAmI, /9 moins 4/);
    await quiet();
    key("Tab");
    await heard("Tab to Valider", /Valider bouton/);
    key("shift+Tab");
    const back = await heard("Shift+Tab back to the result box", box[5]);
    check(!passed.test(back), "the first stage's passing was told again");
    await quiet();
    type(result);
    key("Tab");
    await heard("Tab to Valider", /Valider bouton/);
    await quiet();
    key("space");
    await heard("the congratulations", congratulations);
    await quiet();

    // The finished exercise read over in browse mode, entered where a pupil leaves the
    // exercise: first from the page's top, where a screen reader's user starts reading a
    // page; the locked boxes are read-only.
    key("Tab");
    await heard("Tab to Nouvelle consigne", /Nouvelle consigne/);
    await quiet();
    toggleBrowseMode();
    await heard("browse mode", /navigation/i);
    // Line by line from the top: every box with its answer, read-only, then the owl's
    // message. Then up again to the result box.
    key("ctrl+Home");
    const top = await heard("Ctrl+Home: the page's top", /VELMORANT 5ème/);
    const fromTop = log().length;
    for (let line = 0; !congratulations.test(log().slice(fromTop)); ++line) {
      check(line < 20, `the reading from the top never reached the owl: ${JSON.stringify(log().slice(fromTop))}`);
      key("Down");
      await quiet(500);
    }
    const page = top + log().slice(fromTop);
    console.log(`-- the finished exercise read from the page's top:\n${page.trim()}\n`);
    // An answer's first term as the box is read ("44t" of "44t+11"; a term may be a
    // letter alone, as "t" in 10(t-10)).
    const firstTerm = (text) => text.split(/[-+]/)[0];
    for (const [name, answer] of [[boxNames[0], factor], [boxNames[1], first], [boxNames[3], factor],
                                  [boxNames[4], second], [boxNames[5], result]])
      check(new RegExp(`${name} lecture seule zone de saisie ${firstTerm(answer)}`).test(page),
            `the reading from the top did not give ${name}, read-only, with ${answer}`);
    check(saying(`${boxNames[2]} lecture seule zone de saisie`).test(page), "the reading from the top did not give the sign");
    for (let line = 0; ; ++line) {
      check(line < 10, "the reading never came back up to the result box");
      key("Up");
      if (box[5].test(await heardWithin(5000, "Up", /\S/)))
        break;
    }
    await quiet();

    // Tab goes on from where the reading stopped, through the window's controls.
    for (let presses = 1; ; ++presses) {
      key("Tab");
      const reached = await heard(`Tab ${presses} from the reading`, /bouton|zone de saisie/);
      if (/Nouvelle consigne bouton/.test(reached))
        break;
      check(presses < 6, "Tab never reached Nouvelle consigne");
    }
    await quiet();
    // Then, as a second check, from the focused control ("Nouvelle consigne", where Tab
    // stopped): line by line, each line heard before the next, down to the result box.
    const start = log().length;
    for (let line = 0; !saying(`${boxNames[5]} lecture seule`).test(log().slice(start)); ++line) {
      check(line < 20, `the reading never reached the result box: ${JSON.stringify(log().slice(start))}`);
      key("Down");
      await quiet(500);
    }
    const read = log().slice(start);
    console.log(`-- the finished exercise read over from the focus:\n${read.trim()}\n`);
    check(saying(`${boxNames[0]} lecture seule zone de saisie`).test(read),
          "the locked first box was not read as read-only");

    // And again from the result box to "Nouvelle consigne": a second exercise, whose
    // boxes are open.
    for (let presses = 1; ; ++presses) {
      key("Tab");
      const reached = await heard(`Tab ${presses} from the reading from the focus`, /bouton|zone de saisie/);
      if (/Nouvelle consigne bouton/.test(reached))
        break;
      check(presses < 6, "Tab never reached Nouvelle consigne");
    }
    await quiet();
    key("space");
    const again = await heard("the second exercise's first box", box[0], /consigne/);
    check(!/lecture seule/.test(again), `the second exercise's box was said read-only: ${again}`);
    await quiet();
    key("Tab");
    const secondBox = await heard("Tab to premier terme", box[1]);
    check(!/lecture seule/.test(secondBox), `the second exercise's box was said read-only: ${secondBox}`);
    await quiet();

    // "Quitter": the page closes, saying so, with the focus on "Recommencer".
    key("shift+Tab");
    await heard("Shift+Tab to facteur du premier terme", box[0]);
    key("shift+Tab");
    await heard("Shift+Tab to Nouvelle consigne", /Nouvelle consigne bouton/);
    key("shift+Tab");
    await heard("Shift+Tab to Quitter", /Quitter bouton/);
    await quiet();
    key("space");
    await heard("the closing message, on Recommencer", /L'exercice est fermé/, /Recommencer/);
    // Every word heard from the page French: no English name of a role or a state.
    const fromPage = log().slice(loaded);
    const english = /\b(embedded|button|entry|text|canvas|frame|panel|read only|selected|invalid|label)\b/i;
    const played = fromPage.slice(fromPage.indexOf("Nouvelle consigne bouton"));
    check(!english.test(played), `an English word was heard: ${english.exec(played)?.[0]}`);
  } finally {
    await browser.close();
  }
});
