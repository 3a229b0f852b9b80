// The pointer and the wheel over the window's controls, where the page lays its elements
// for screen readers over the canvas: the window hears them as if those elements were
// not there. The pointer moved onto a control is on that control for the window; the
// wheel over a control scrolls the window as far as on the canvas alone, also counted
// in lines, as Firefox counts a wheel's notches.
import { at, check, open, places, run, scrolled, settle } from "./harness.mjs";

const underPointer = (page) => page.evaluate(() => window.velmorantModule.velmorantUnderPointer());

// One notch of `deltaY` in `deltaMode` (0: pixels, 1: lines), as the browser sends it, at
// a point of the page, to what lies there or (`bare`) to the canvas under it, as if
// nothing lay over it; what the window scrolled by.
async function notch(page, [x, y], deltaY, deltaMode, bare = false) {
  const before = (await scrolled(page)).y;
  await page.evaluate(({ x, y, deltaY, deltaMode, bare }) => {
    const target = bare ? document.querySelector("#screen canvas") : document.elementFromPoint(x, y);
    target.dispatchEvent(new WheelEvent("wheel", {
      bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y, deltaY, deltaMode }));
  }, { x, y, deltaY, deltaMode, bare });
  await settle(page, 8);
  return (await scrolled(page)).y - before;
}

await run("Web.mouse_over_controls", async ({ browser, server }) => {
  // A screen smaller than the window, which then scrolls; the pointer outside it.
  const { page, errors } = await open(browser, server.url, { viewport: { width: 500, height: 300 } });
  await page.mouse.move(1, 1);
  const view = await scrolled(page);
  check(view.maxY > 100, `the window does not scroll: ${JSON.stringify(view)}`);

  // From outside the window onto "Nouvelle consigne", off it and back onto it: the
  // window has the pointer on the button only while it is there.
  const [x, y] = await at(page, places.nouvelleConsigne);
  for (const [to, control] of [[[x, y], "Button1"], [[x, y + 40], ""], [[x, y], "Button1"]]) {
    await page.mouse.move(...to, { steps: 5 });
    await settle(page);
    const under = await underPointer(page);
    check(under === control, `the pointer at ${to} over "${await page.evaluate(([x, y]) =>
      document.elementFromPoint(x, y)?.textContent, to)}": the window has it on "${under}", not "${control}"`);
  }

  // Over "Nouvelle consigne" (an element of the page's) and on the canvas itself, each
  // in pixels and in lines, and back.
  const button = await at(page, places.nouvelleConsigne);
  check(await page.evaluate(([x, y]) => document.elementFromPoint(x, y).tagName, button) === "BUTTON",
        "the place is not over a button's element");
  for (const [deltaY, deltaMode] of [[40, 0], [3, 1]]) {
    const bare = await notch(page, button, deltaY, deltaMode, true);
    await notch(page, button, -deltaY, deltaMode, true);
    const overButton = await notch(page, button, deltaY, deltaMode);
    await notch(page, button, -deltaY, deltaMode);
    const unit = deltaMode ? "lines" : "pixels";
    check(bare > (deltaMode ? 5 : 0) && overButton === bare,
          `a notch of ${deltaY} ${unit}: the window scrolled ${bare} on its own, ${overButton} under a button's element`);
    console.log(`a notch of ${deltaY} ${unit}: ${overButton} pixels under a control's element, as on the window alone`);
  }
  check(errors.length === 0, `page errors: ${errors.join("; ")}`);
});
