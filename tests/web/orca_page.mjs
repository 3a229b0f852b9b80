// The page read by a real screen reader: Orca and Chromium (with its window, on the
// private display tests/display/screen_reader.sh gives, Orca already started) play an
// exercise by the keyboard, and what Orca says is checked: the focus moving into the
// first box with the instruction, the owl's advice after a wrong "Valider", and the
// congratulations. Usage: screen_reader.sh node orca_page.mjs PAGE_FOLDER.
import { chromium } from "playwright-core";
import { readFileSync } from "node:fs";
import { answers, check, run, settle } from "./harness.mjs";

const log = () => readFileSync(process.env.SPEECH_LOG, "utf8");
let mark = 0;

// Waits until what Orca said since the last step matches every pattern.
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

run("Web.read_by_orca", async ({ server }) => {
  await heard("the screen reader started", /\S/);
  // A window on the display, as a pupil's browser has; its accessibility on, as
  // Chromium turns it on for a running screen reader.
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium", headless: false,
    args: ["--no-sandbox", "--no-first-run", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--disable-quic", "--force-renderer-accessibility", "--use-angle=swiftshader",
           "--enable-unsafe-swiftshader", "--lang=fr", "--disable-features=Translate"],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 }, locale: "fr-FR" });
    await context.addInitScript(() => {
      let create;
      Object.defineProperty(window, "createQtAppInstance", {
        configurable: true,
        get: () => create && ((config) => create(config).then((module) => (window.velmorantModule = module))),
        set: (value) => (create = value),
      });
    });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector("#screen.shown", { timeout: 60000 });
    await page.waitForSelector(".mirror button");
    await settle(page);
    // The pupil's first click into the page, beside the window, gives it the keyboard.
    await page.bringToFront();
    await page.mouse.click(5, 5);
    await settle(page);
    mark = log().length;

    // "Nouvelle consigne" reached as a screen reader's user does (Orca, on entering the
    // page, may already be on it, and then says nothing), then pressed by Space.
    // Orca speaks for the page once it has taken in the browser's window, which now and
    // then comes after the first moves of the focus: until "Quitter" is heard, the focus
    // goes to it anew.
    const quitter = page.locator(".mirror button", { hasText: "Quitter" });
    const nouvelleConsigne = page.locator(".mirror button", { hasText: "Nouvelle consigne" });
    for (let attempt = 1; ; ++attempt) {
      await quitter.focus();
      try {
        await heardWithin(attempt < 3 ? 10000 : 30000, "Quitter", /Quitter/);
        break;
      } catch (error) {
        if (attempt === 3) throw error;
        console.log(`-- Quitter not heard yet (${error.message}); the focus goes to it again`);
      }
      await nouvelleConsigne.focus();
    }
    await nouvelleConsigne.focus();
    await heard("Nouvelle consigne", /Nouvelle consigne/);
    await page.keyboard.press("Space");
    const [factor, first, sign, , second, result] = await answers(page);
    await heard("the focus in the first box, with the instruction", /facteur/, /consigne/);

    // The sign wrong; Tab from box to box, each heard.
    const typed = [factor, first, sign === "-" ? "+" : "-", factor, second];
    const next = [/premier terme/, /signe/, /facteur/, /second terme/, /Valider/];
    for (let i = 0; i < typed.length; ++i) {
      await page.keyboard.type(typed[i]);
      await page.keyboard.press("Tab");
      await heard(`Tab to ${next[i]}`, next[i]);
    }
    await page.keyboard.press("Space");
    await heard("the advice", /Il y a des erreurs/);

    for (const previous of [/second terme/, /facteur/, /signe/]) {
      await page.keyboard.press("Shift+Tab");
      await heard(`Shift+Tab to ${previous}`, previous);
    }
    await page.keyboard.type(sign);
    for (const following of [/facteur/, /second terme/, /Valider/]) {
      await page.keyboard.press("Tab");
      await heard(`Tab to ${following}`, following);
    }
    await page.keyboard.press("Space");
    await heard("the result box", /résultat développé et réduit/);
    await page.keyboard.type(result);
    await page.keyboard.press("Tab");
    await heard("Tab to Valider", /Valider/);
    await page.keyboard.press("Space");
    await heard("the congratulations", /Félicitations/);
    check(true, "");
  } finally {
    await browser.close();
  }
});
