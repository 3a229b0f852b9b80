// The device's keyboard for the window's boxes, in the page: keys pressed in the page's
// own elements go on to the program, a tap into a box calls for the keyboard, and text
// that arrives without key presses is handed over. The program's half is
// web/keyboard_bridge.cpp; the names they share, web/bridge.json.
"use strict";

(function (velmorant5) {
  // Keys pressed in an element of the page's own go on to the canvas, where the program
  // hears them. Where `tabStays`, Tab moves the window's focus only, not the page's.
  velmorant5.passKeys = function (element, canvas, { tabStays = false } = {}) {
    for (const type of ["keydown", "keyup"])
      element.addEventListener(type, (event) => {
        if (event.defaultPrevented)
          return; // already heard (Qt listens to the whole page on Android)
        const copy = new KeyboardEvent(type, {
          key: event.key, code: event.code, location: event.location, repeat: event.repeat,
          ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
          bubbles: true, cancelable: true });
        canvas.dispatchEvent(copy);
        if (copy.defaultPrevented || (tabStays && event.key === "Tab"))
          event.preventDefault();
      });
  };

  // A tap or click into a box calls for the device's keyboard, which browsers show only
  // from within the tap itself, and so does a tap after which the window's flow has put
  // the focus into a box ("Nouvelle consigne", a stage passed); a tap that leaves no box
  // to type into sends it away. Text typed there reaches the box, also when it arrives
  // without key presses (input methods, compositions, phone keyboards).
  velmorant5.connectKeyboard = function (program, screen) {
    const canvas = screen.querySelector("canvas");
    if (!canvas)
      return;
    canvas.inputMode = "none"; // a tap on the window itself brings up no keyboard
    // An unseen text field over the window takes the focus where the pupil types, so
    // that a device shows its keyboard; the keys pressed there go on to the canvas,
    // where the program hears them, and what they type is the program's alone.
    const field = document.createElement("input");
    Object.assign(field, { type: "text", autocomplete: "off", spellcheck: false, inputMode: "text",
                           className: "keyboard" });
    field.setAttribute("autocapitalize", "off");
    field.setAttribute("aria-hidden", "true");
    // Only the page puts the focus there: Tab from before the page (a learning platform's
    // own controls around its frame) goes to the window's controls.
    field.tabIndex = -1;
    screen.appendChild(field);
    velmorant5.passKeys(field, canvas, { tabStays: true });
    // The program has handled a touch by the time the page hears it (it listens first),
    // and a mouse button's press by the time the pointer is released.
    // A mouse's click brings the field only into the box clicked: a field with the focus
    // blinks its own (unseen) caret, at a native caret's cost, for as long as it has it.
    let movesBefore = 0;
    const offerKeyboard = (followFocus) => {
      const focusMoved = followFocus && program.velmorantFocusMoves() !== movesBefore;
      if (program.velmorantTypingFocus() && (focusMoved || program.velmorantPressedOnTypingBox()))
        field.focus();
      else if (document.activeElement === field)
        canvas.focus();
    };
    canvas.addEventListener("touchstart", () => (movesBefore = program.velmorantFocusMoves()));
    canvas.addEventListener("touchend", () => offerKeyboard(true));
    canvas.addEventListener("pointerup", (event) => {
      if (event.pointerType !== "touch")
        offerKeyboard(false);
    });
    // Wherever the browser puts typed text (that field, or the one Qt focuses on
    // Android), it goes to the box instead; the field itself keeps nothing.
    document.addEventListener("beforeinput", (event) => {
      if (event.inputType === "insertCompositionText")
        return; // the composition's end brings the text
      event.preventDefault();
      // A paste reaches the program as the clipboard's own event.
      if (event.data && event.inputType.startsWith("insert") && event.inputType !== "insertFromPaste")
        program.velmorantInsertText(event.data);
    }, true);
    document.addEventListener("compositionend", (event) => {
      if (event.data)
        program.velmorantInsertText(event.data);
      if ("value" in event.target)
        event.target.value = "";
      else
        event.target.textContent = "";
    }, true);
  };
})(self.velmorant5 = self.velmorant5 || {});
