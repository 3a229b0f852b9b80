// Typing in the page: French accents from an AZERTY key, a dead key and inserted text;
// copy and paste through the browser's clipboard; and a whole exercise from the
// keyboard alone (Space, Tab, Enter).
import { answers, boxTexts, check, click, open, pixels, places, run, same, settle } from "./harness.mjs";

// A key press as Chromium reports a French keyboard's key, with the character it types.
async function frenchKey(session, key, code, keyCode, text) {
  const event = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
  await session.send("Input.dispatchKeyEvent", { type: "keyDown", ...event, ...(text ? { text } : {}) });
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
}

await run("Web.typing", async ({ browser, server }) => {
  const { page, context } = await open(browser, server.url);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.origin });
  const session = await context.newCDPSession(page);

  // Keyboard alone: the focus starts on "Nouvelle consigne"; Space presses it.
  await page.keyboard.press("Space");
  await settle(page);
  const expected = await answers(page);
  const [firstBox, ground] = await pixels(page, [places.boxInside[0], places.ground]);
  check(!same(firstBox, ground), "no exercise after Space");
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.type(expected[i]);
    await page.keyboard.press("Tab");
  }
  await page.keyboard.press("Enter"); // on "Valider"
  await settle(page);
  await page.keyboard.type(expected[5]); // the flow put the focus in the result box
  check((await boxTexts(page))[5] === expected[5], `keyboard alone: the result box holds "${(await boxTexts(page))[5]}"`);
  console.log("keyboard alone: Space, Tab and Enter play the first stage");

  // Accents in the result box: "é" from its own key, "ê" from the dead key ^ then e,
  // "è" inserted as an input method would.
  await click(page, places.boxes[5]);
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  await frenchKey(session, "é", "Digit2", 50, "é");
  await frenchKey(session, "Dead", "BracketLeft", 219);
  await frenchKey(session, "ê", "KeyE", 69, "ê");
  await page.keyboard.insertText("è");
  await settle(page);
  let result = (await boxTexts(page))[5];
  check(result === "éêè", `accents: the box holds "${result}"`);
  console.log(`accents: "${result}"`);

  // Copy from the box to the browser's clipboard, paste back from it.
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Control+C");
  await settle(page);
  const clipboard = await page.evaluate(() => navigator.clipboard.readText());
  check(clipboard === "éêè", `Ctrl+C put "${clipboard}" on the clipboard`);
  await page.evaluate(() => navigator.clipboard.writeText("21x-14"));
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Control+V");
  await settle(page);
  result = (await boxTexts(page))[5];
  check(result === "21x-14", `Ctrl+V pasted "${result}"`);
  console.log("clipboard: copy and paste reach the browser's");
});
