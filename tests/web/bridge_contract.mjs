// The program and its page follow web/bridge.json: every name the program exports or
// calls, and every field it mirrors, is in the list; every name in the list is used by
// both halves. A name changed on one side only fails here, not in a browser.
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../web");
const contract = JSON.parse(readFileSync(path.join(web, "bridge.json"), "utf8"));
const read = (folder, extension) => readdirSync(folder).filter((name) => name.endsWith(extension))
  .map((name) => readFileSync(path.join(folder, name), "utf8")).join("\n");
const program = read(web, ".cpp");
const page = read(path.join(web, "page"), ".js");
const listed = (section) => Object.keys(contract[section]).filter((key) => key !== "about");
const found = (text, pattern) => [...text.matchAll(pattern)].map((match) => match[1]);

const faults = [];
const expect = (condition, fault) => condition || faults.push(fault);
const same = (section, used, side) => {
  for (const name of used)
    expect(listed(section).includes(name), `${side} uses ${name}, which web/bridge.json's "${section}" does not list`);
};

// What the program says: the page's functions it calls, its own it exports, the fields it sends.
same("page", found(program, /module_property\("([A-Za-z]+)"\)/g), "the program");
same("page", found(program, /TellPage\("([A-Za-z]+)"\)/g), "the program");
same("program", found(program, /emscripten::function\("([A-Za-z]+)"/g), "the program");
same("mirror", found(program, /item\.set\("([A-Za-z]+)"/g), "the program's mirror");

// Every listed name, on both sides.
for (const name of listed("page")) {
  expect(program.includes(`"${name}"`), `the program never calls the page's ${name}`);
  expect(new RegExp(`\\b${name}\\b\\s*(=|\\()`).test(page), `the page never gives ${name}`);
}
for (const name of listed("program")) {
  expect(program.includes(`emscripten::function("${name}"`), `the program does not export ${name}`);
  expect(page.includes(`.${name}(`), `the page never calls ${name}`);
}
for (const name of listed("mirror")) {
  expect(program.includes(`item.set("${name}"`), `the program's mirror does not send ${name}`);
  expect(new RegExp(`\\.${name}\\b`).test(page), `the page's mirror never reads ${name}`);
}

if (faults.length) {
  console.error(`FAIL: Web.bridge_contract:\n  ${faults.join("\n  ")}`);
  process.exitCode = 1;
} else {
  console.log(`Web.bridge_contract: passed (${listed("page").length} page functions, ` +
              `${listed("program").length} program functions, ${listed("mirror").length} mirror fields)`);
}
