// A whole exercise in the page, through real mouse and keyboard events at the controls'
// places: a wrong first stage marked pink with the advice, the correction, the second
// stage, the congratulations, a new exercise, and "Quitter" with the closing message.
import { answers, check, click, open, pixels, pink, places, run, same, settle } from "./harness.mjs";

async function typeInto(page, box, text) {
  await click(page, places.boxes[box]);
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  if (text)
    await page.keyboard.type(text);
}

const marks = async (page) =>
  (await pixels(page, places.boxInside.slice(0, 5))).map((colour) => (same(colour, pink()) ? 1 : 0)).join("");
const bubbleOpen = async (page) => {
  const [ok, ground] = await pixels(page, [places.ok, places.ground]);
  return !same(ok, ground);
};

await run("Web.whole_exercise_by_mouse", async ({ browser, server }) => {
  const { page, errors } = await open(browser, server.url);
  check(await page.title() === "VELMORANT 5ème", `title ${await page.title()}`);
  check(!(await bubbleOpen(page)), "the bubble is open at start");

  await click(page, places.nouvelleConsigne);
  const [k, a, sign, k2, b, result] = await answers(page);
  const instruction = await page.evaluate(() => window.velmorantModule.velmorantInstruction());
  console.log(`exercise ${instruction}: ${[k, a, sign, k2, b].join(" ")} = ${result}`);
  // The fonts travel with the program: the instruction and the boxes in the serif's
  // italic, the signs in its bold italic, the buttons in the sans-serif.
  const fonts = (await page.evaluate(() => window.velmorantModule.velmorantFonts()))
    .map(({ family, italic, bold }) => `${family}${italic ? " italic" : ""}${bold ? " bold" : ""}`);
  const drawn = ["Liberation Serif italic", "Liberation Serif italic", "Liberation Serif italic bold", "Comic Neue"];
  check(fonts.join(", ") === drawn.join(", "), `fonts ${fonts.join(", ")}`);

  // The first stage with a wrong second term and a wrong sign.
  const wrongSign = sign === "+" ? "-" : "+";
  for (const [box, text] of [[0, k], [1, a], [2, wrongSign], [3, k2], [4, b + "1"]])
    await typeInto(page, box, text);
  await click(page, places.validerFirst);
  check(await marks(page) === "00101", `wrong first stage marked ${await marks(page)}`);
  check(await bubbleOpen(page), "no advice after a wrong first stage");

  // Help on a marked box, then OK closes the bubble.
  await click(page, places.ok);
  check(!(await bubbleOpen(page)), "OK did not close the bubble");
  const [x, y] = places.boxes[4];
  const canvas = await page.locator("#screen canvas").boundingBox();
  await page.mouse.dblclick(canvas.x + x, canvas.y + y);
  await settle(page);
  check(await bubbleOpen(page), "a double-click on a marked box showed no help");
  await click(page, places.ok);

  // The correction passes to the second stage; a wrong result marks only its box.
  await typeInto(page, 2, sign);
  await typeInto(page, 4, b);
  await click(page, places.validerFirst);
  check(await marks(page) === "00000", `right first stage marked ${await marks(page)}`);
  await page.keyboard.type(result + "0"); // the focus is in the result box
  await click(page, places.validerSecond);
  const [resultBox] = await pixels(page, [places.boxInside[5]]);
  check(same(resultBox, pink()), `wrong result painted ${resultBox}`);

  await typeInto(page, 5, result);
  await click(page, places.validerSecond);
  check(await bubbleOpen(page), "no congratulations");
  const [validerShown, ground] = await pixels(page, [places.validerSecond, places.ground]);
  check(same(validerShown, ground), "Valider still shown after the right result");

  // A new exercise: the bubble closes, the boxes are emptied.
  await click(page, places.nouvelleConsigne);
  check(!(await bubbleOpen(page)), "the bubble stayed open after Nouvelle consigne");

  // Quitter ends the program; the page says so and offers to start again.
  await click(page, places.quitter);
  await page.waitForSelector("#closed:not([hidden])", { timeout: 10000 });
  check((await page.textContent("#closed")).includes("L'exercice est fermé"), "no closing message");
  check(await page.isVisible("#again"), "no way to start again");
  const before = await page.evaluate(() => window.animationFrames);
  await page.waitForTimeout(1500);
  const after = await page.evaluate(() => window.animationFrames);
  check(after === before, `${after - before} animation frames requested after Quitter`);
  check(errors.length === 0, `page errors: ${errors.join("; ")}`);
}, {});
