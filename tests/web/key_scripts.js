// The runs both web tests replay: each a language, a today and the keys in
// the --keys syntax (printable ASCII is itself, a line end is Enter, UTF-8
// Cyrillic letters are themselves, {Up} {Down} {Left} {Right} {Enter} {Esc}
// {Bksp} {Tab} {F1}..{F10} {lbrace} name the others), and the same keys as
// the browser names them (KeyboardEvent.key).
'use strict';

const BROWSER_NAMES = {
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Enter: 'Enter',
  Esc: 'Escape', Bksp: 'Backspace', Tab: 'Tab', lbrace: '{',
};

// [{ script: the key's text in a key file, browser: its KeyboardEvent.key }]
function keysOf(text) {
  const keys = [];
  for (let at = 0; at < text.length;) {
    if (text[at] === '{') {
      const end = text.indexOf('}', at);
      const name = text.slice(at + 1, end);
      const browser = BROWSER_NAMES[name] || (/^F([1-9]|10)$/.test(name) ? name : null);
      if (end < 0 || browser === null) throw new Error(`no key {${name}}`);
      keys.push({ script: text.slice(at, end + 1), browser });
      at = end + 1;
    } else if (text[at] === '\n') {
      keys.push({ script: '\n', browser: 'Enter' });
      at += 1;
    } else {
      const character = String.fromCodePoint(text.codePointAt(at));
      keys.push({ script: character, browser: character });
      at += character.length;
    }
  }
  return keys;
}

const TODAY = '2026-12-24';
const START = 'Ivan\n15/03/1985\n\n';

// Every menu entry, both languages; wrong dates at every prompt; every help
// page; the compatibility test; the exit refused and taken; keys the
// program ignores or takes without meaning.
const RUNS = [
  { name: 'every entry, Russian', language: 'ru',
    keys: START + '1\n 2\n 3\n 4\n {Down}{Down}{Up}{Up}{Up}{Down}5\n01/06/2026\n6\nPetr\n02/02/1990\n7\nAnna\n10/10/1970\n  9\nN9\nY' },
  { name: 'every entry, English', language: 'en',
    keys: START + '1\n 2\n 3\n 4\n {Down}5\n\n6\nPetr\n02/02/1990\n7\nAnna\n10/10/1970\n  9\nn9\ny' },
  { name: 'wrong dates at start-up and in the entries', language: 'ru',
    keys: 'Ann\n31/02/1990\n1/13/1990\nabc\n\n01/01/2030\n10/10/1970\n32/01/2000\n01/01/1960\n\n5\n01/01/1960\nxx\n1/1/27\n6\nBo\n29/02/1971\n29/02/1972\n' },
  { name: 'wrong dates, English', language: 'en',
    keys: 'Ann\n0/0/0\n31/12/1799\n10/10/1970\n24/12/2026\n7\nCy\n99/99/99\n01/01/2027\n03/03/1933\n ' },
  { name: 'every help page, Russian', language: 'ru', keys: START + '8\n        X' },
  { name: 'every help page, English', language: 'en', keys: START + '8\n        x' },
  { name: 'help left at once', language: 'en', keys: START + '8\nx{Down}' },
  { name: 'compatibility with one a day apart and one far off', language: 'en',
    keys: START + '7\nTwin\n16/03/1985\n  7\nOld\n01/01/1800\n  ' },
  { name: 'a long name, Backspace, Cyrillic and keys without meaning in lines', language: 'ru',
    keys: 'Это{Bksp}{Bksp}x{Bksp}Maria-Luisa {Tab}{Esc}{F1}{Left}{Right}{lbrace}}' +
          'abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz0123\n' +
          '7/7/77\n\n{F10}{Esc}Ж9\nY' },
  { name: 'a start date far in the future and the last days', language: 'en',
    keys: 'Z\n01/01/1900\n31/12/32767\n1\n 2\n 4\n ' },
];

module.exports = { keysOf, RUNS, TODAY };
