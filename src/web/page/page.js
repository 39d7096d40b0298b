// The page around the program: it starts the module (zorvantic.js) in the
// chosen language, draws each screen the program hands over on the canvas,
// and passes the keys the program takes. Nothing is loaded from anywhere
// but this folder.
'use strict';

(function () {
  const SCREEN_WIDTH = 640;
  const SCREEN_HEIGHT = 400;
  // The PC's monitor showed its 640x400 (or 640x200) picture at 4:3.
  const SHAPE_WIDTH = 4;
  const SHAPE_HEIGHT = 3;
  // Device pixels down for each across (boxFor): 1.2 is the monitor's 4:3.
  const SHAPE_DOWN_PER_ACROSS = (SCREEN_WIDTH * SHAPE_HEIGHT) / SHAPE_WIDTH / SCREEN_HEIGHT;
  const MOST_DOWN_PER_ACROSS = 1.4;
  const KEY_QUEUE_LIMIT = 64;
  const DOM_KEY_LOCATION_NUMPAD = 3;

  // The page's own words (the program's screens carry their own texts).
  const PAGE_TEXTS = {
    ru: {
      ended: 'Программа завершена.',
      restart: 'Начать снова',
      screen: 'Экран программы: нажмите, чтобы печатать',
      about: 'биоритмы в 23, 28 и 33 дня на экране старого ПК',
      keys: { ArrowUp: 'Вверх', ArrowDown: 'Вниз', Backspace: 'Удалить знак' },
      people: 'Люди',
      peopleNote: 'Имена и даты рождения хранятся только в этом браузере и никуда не отправляются.',
      name: 'Имя',
      birth: 'Дата рождения',
      add: 'Добавить',
      open: 'Открыть',
      remove: 'Убрать',
      makeDefault: 'По умолчанию',
      isDefault: 'по умолчанию',
      noDefault: 'Без умолчания',
      forget: 'Забыть всех',
      already: (name) => `«${name}» уже есть`,
      added: (name) => `«${name}» добавлен(а)`,
      faults: [
        '',
        'имя — буквы ПК (латиница, кириллица), не больше 79',
        'дата рождения — ГГГГ-ММ-ДД с 1800-01-01 по 32767-12-31',
        'дата рождения не позже сегодняшней',
        'дата отсчёта — ГГГГ-ММ-ДД с 1800-01-01 по 32767-12-31',
        'дата отсчёта не раньше даты рождения',
      ],
      badPerson: (fault) => `Человек из адреса не открыт: ${fault}.`,
      chart: {
        locale: 'ru-RU',
        days: (count, first) => `На графике ${count} дней с ${first}`,  // the date ends in «г.»
        start: (day, values) => `В день отсчёта, ${day}: ${values}.`,
        critical: (days) => (days ? `Критические дни: ${days}.` : 'Критических дней нет.'),
        cycles: ['физический', 'эмоциональный', 'интеллектуальный'],
      },
      files: 'Сохранить',
      fileLabels: ['', 'Критические дни (календарь .ics)', 'Значения циклов за 30 дней (.csv)', 'Экран (.png)'],
      noCalendar: 'Календарь не сохранён: его даты кончаются 9999-12-30.',
      badToday: (text) => `?today=${text} — не дата ГГГГ-ММ-ДД с 1800-01-01 по 32767-12-31; сегодня — дата браузера.`,
    },
    en: {
      ended: 'The program has ended.',
      restart: 'Start again',
      screen: 'The program\'s screen: tap or click to type',
      about: 'body cycles of 23, 28 and 33 days on an old PC\'s screen',
      keys: { ArrowUp: 'Up', ArrowDown: 'Down', Backspace: 'Backspace' },
      people: 'People',
      peopleNote: 'Names and birth dates are kept in this browser alone and sent nowhere.',
      name: 'Name',
      birth: 'Birth date',
      add: 'Add',
      open: 'Open',
      remove: 'Remove',
      makeDefault: 'Make default',
      isDefault: 'default',
      noDefault: 'No default',
      forget: 'Forget all',
      already: (name) => `'${name}' is there already`,
      added: (name) => `'${name}' added`,
      faults: [
        '',
        'a name is the PC\'s letters (Latin, Cyrillic), at most 79',
        'a birth date is YYYY-MM-DD from 1800-01-01 to 32767-12-31',
        'a birth date is not after today',
        'a start date is YYYY-MM-DD from 1800-01-01 to 32767-12-31',
        'a start date is not before the birth date',
      ],
      badPerson: (fault) => `The person of the address was not opened: ${fault}.`,
      chart: {
        locale: 'en-GB',
        days: (count, first) => `The chart shows ${count} days from ${first}.`,
        start: (day, values) => `On the start date, ${day}: ${values}.`,
        critical: (days) => (days ? `Critical days: ${days}.` : 'No critical days.'),
        cycles: ['physical', 'emotional', 'intellectual'],
      },
      files: 'Save',
      fileLabels: ['', 'The critical days (a .ics calendar)', 'The cycles\' values for 30 days (.csv)', 'The screen (.png)'],
      noCalendar: 'No calendar saved: its dates end at 9999-12-30.',
      badToday: (text) => `?today=${text} is not a date YYYY-MM-DD from 1800-01-01 to 32767-12-31; today is the browser's date.`,
    },
  };
  const LANGUAGES = Object.keys(PAGE_TEXTS);

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const frame = context.createImageData(SCREEN_WIDTH, SCREEN_HEIGHT);
  const typing = document.getElementById('typing');
  const endedLine = document.getElementById('ended');
  const notice = document.getElementById('notice');
  const restartButton = document.getElementById('restart');
  const reader = document.getElementById('reader');
  const softKeys = document.getElementById('soft-keys');
  const pageBox = document.getElementById('page');

  const parameters = new URLSearchParams(window.location.search);
  const todayText = parameters.get('today') || '';
  // YYYY-MM-DD with a year of four or five digits, and nothing else.
  const MOST_DATE_CHARACTERS = 11;
  const dateShaped = (text) => text.length <= MOST_DATE_CHARACTERS && /^[0-9]{4,5}-[0-9]{2}-[0-9]{2}$/.test(text);
  // A value as a notice repeats it: cut after 60 characters, saying so.
  const SHOWN_CHARACTERS = 60;
  const shownValue = (text) =>
    text.length <= SHOWN_CHARACTERS ? text : `${text.slice(0, SHOWN_CHARACTERS)}… (${text.length})`;

  // ?lang=, then the browser's languages, then Russian.
  function chosenLanguage() {
    const asked = parameters.get('lang');
    if (LANGUAGES.includes(asked)) return asked;
    for (const tag of navigator.languages || [navigator.language || '']) {
      const primary = String(tag).toLowerCase().split('-')[0];
      if (LANGUAGES.includes(primary)) return primary;
    }
    return 'ru';
  }

  // What the benchmark and the tests read: when the first frame was drawn,
  // and how long each key took to reach the screen.
  const timings = { firstFrame: null, frames: 0, keyToFrame: [] };
  window.zorvanticPage = {
    timings, ended: false, language: null, taps: () => tapTargets, frame: () => frame.data,
    shown: () => ({ ...shown }),
  };

  let language = chosenLanguage();
  let run = null;  // the running instance: { module, queue, waiter, keyTime }
  let generation = 0;

  // The canvas holds the frame as it is, drawn at whole device pixels by
  // the browser, or shrunk to the device pixels it is shown at.
  let shown = { across: 1, down: 1, deviceWidth: SCREEN_WIDTH, deviceHeight: SCREEN_HEIGHT, ratio: 1 };
  function drawFrame() {
    const width = shown.across > 0 ? SCREEN_WIDTH : shown.deviceWidth;
    const height = shown.across > 0 ? SCREEN_HEIGHT : shown.deviceHeight;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(shown.across > 0 ? frame : shrinkFrame(frame.data, width, height), 0, 0);
  }

  function showFrame(pixels) {
    frame.data.set(pixels);
    drawFrame();
    const now = performance.now();
    timings.frames += 1;
    if (timings.firstFrame === null) timings.firstFrame = now;
    if (run && run.keyTime !== null) {
      timings.keyToFrame.push(now - run.keyTime);
      run.keyTime = null;
    }
  }

  // A key for the program: handed to it at once when it waits, else queued.
  function deliver(packed) {
    if (!run || window.zorvanticPage.ended || !(packed >= 0)) return;
    if (run.waiter) {
      const wake = run.waiter;
      run.waiter = null;
      run.keyTime = performance.now();
      wake(packed);
    } else if (run.queue.length < KEY_QUEUE_LIMIT) {
      run.queue.push(packed);
    }
  }

  // The PC key of a browser key, or -1 when the program takes no such key.
  // The module is asked directly, not through ccall: while the program
  // sleeps in a key wait, ccall would only queue the call. The key's name
  // goes through a buffer of the run's own heap, never its stack.
  const KEY_NAME_BYTES = 64;
  function pcKey(key, onKeypad) {
    if (!run || typeof key !== 'string') return -1;
    run.module.stringToUTF8(key, run.keyName, KEY_NAME_BYTES);
    return run.module._zorvantic_pc_key(run.keyName, onKeypad ? 1 : 0);
  }

  function onKeyDown(event) {
    // Tab and Shift-Tab move the focus through the page's controls, as on
    // any page: the program's screens have no use for them.
    if (event.key === 'Tab') return;
    // Keys held with Ctrl, Alt or Cmd are the browser's (AltGr types characters).
    if ((event.ctrlKey || event.altKey || event.metaKey) && !event.getModifierState('AltGraph')) return;
    // A phone keyboard composing text reports no key; its text comes as input.
    if (event.isComposing || event.key === 'Unidentified' || event.key === 'Process') return;
    const packed = pcKey(event.key, event.location === DOM_KEY_LOCATION_NUMPAD);
    if (packed < 0) return;
    event.preventDefault();
    deliver(packed);
  }

  // What a phone keyboard types into the hidden input, taken character by
  // character. The input keeps one blank before the caret, so that the
  // keyboard's Backspace has something to delete and is reported.
  const KEPT_VALUE = ' ';
  function keepInputValue() {
    if (typing.value !== KEPT_VALUE) typing.value = KEPT_VALUE;
    typing.setSelectionRange(KEPT_VALUE.length, KEPT_VALUE.length);
  }

  function typeText(text) {
    for (const character of text) deliver(pcKey(character, false));
  }

  function onBeforeInput(event) {
    // Text being composed (a keyboard's word suggestions) cannot be
    // refused; it is taken whole when the composition ends.
    if (event.inputType === 'insertCompositionText') return;
    event.preventDefault();
    if (event.inputType === 'deleteContentBackward') {
      deliver(pcKey('Backspace', false));
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      deliver(pcKey('Enter', false));
    } else if (typeof event.data === 'string') {
      typeText(event.data);
    }
  }

  function onCompositionEnd(event) {
    if (typeof event.data === 'string') typeText(event.data);
    keepInputValue();
  }

  // What a tap on each of the screen's 25 rows stands for, as the module
  // says (web/tap_targets.h): an entry's digit, '*' any key, ' ' nothing.
  let tapTargets = '';
  const TEXT_ROWS = 25;
  function onScreenTap(event) {
    const box = canvas.getBoundingClientRect();
    const row = Math.floor(((event.clientY - box.top) / box.height) * TEXT_ROWS);
    const target = tapTargets[row] || ' ';
    if (target >= '1' && target <= '9') {
      deliver(pcKey(target, false));
      deliver(pcKey('Enter', false));
    } else if (target === '*') {
      deliver(pcKey(' ', false));
    }
  }

  function focusScreen() {
    // On a touch screen the hidden input brings up the keyboard; with a
    // mouse the canvas takes the keys itself.
    if (window.matchMedia('(pointer: coarse)').matches) typing.focus({ preventScroll: true });
    else canvas.focus({ preventScroll: true });
  }

  // The screen's size in the room, in device pixels: each of the
  // 640x400 pixels a whole number of them, `across` wide and `down` high,
  // as many as fit, so that every row and every curve is drawn alike. The
  // monitor's 4:3 is down = 1.2 across; down is the whole number nearest
  // it, from across to 1.4 across, never more than a sixth off the shape.
  // Where not even one device pixel a pixel fits, the picture is shrunk
  // to the 4:3 box the room holds, each device pixel the mean of the
  // pixels falling in it (shrinkFrame): every row and line stays, grey
  // where it is thinner than a device pixel.
  function boxFor(roomWidth, roomHeight) {
    const ratio = window.devicePixelRatio || 1;
    const roomDeviceWidth = Math.floor(Math.max(0, roomWidth) * ratio);
    const roomDeviceHeight = Math.floor(Math.max(0, roomHeight) * ratio);
    for (let across = Math.floor(roomDeviceWidth / SCREEN_WIDTH); across >= 1; across -= 1) {
      const most = Math.min(Math.floor(roomDeviceHeight / SCREEN_HEIGHT), Math.floor(across * MOST_DOWN_PER_ACROSS));
      if (most < across) continue;
      const down = Math.min(most, Math.max(across, Math.round(across * SHAPE_DOWN_PER_ACROSS)));
      return { across, down, deviceWidth: across * SCREEN_WIDTH, deviceHeight: down * SCREEN_HEIGHT, ratio };
    }
    const deviceWidth = Math.max(1, Math.min(roomDeviceWidth, Math.floor((roomDeviceHeight * SHAPE_WIDTH) / SHAPE_HEIGHT)));
    const deviceHeight = Math.max(1, Math.floor((deviceWidth * SHAPE_HEIGHT) / SHAPE_WIDTH));
    return { across: 0, down: 0, deviceWidth, deviceHeight, ratio };
  }

  // The frame shrunk to width x height device pixels: each the mean of the
  // pixels it covers, weighed by how much of each it covers, in whole
  // numbers (the tests work it out the same way). Across first, then down.
  function spans(from, to) {
    // For each target pixel t: the source pixels under [t * from, (t + 1) * from)
    // in units of 1/to of a source pixel, with the length of each overlap.
    const table = [];
    for (let t = 0; t < to; t += 1) {
      const start = t * from;
      const end = start + from;
      const parts = [];
      for (let source = Math.floor(start / to); source * to < end; source += 1)
        parts.push(source, Math.min(end, (source + 1) * to) - Math.max(start, source * to));
      table.push(parts);
    }
    return table;
  }
  let shrinking = null;  // { width, height, across, down, sums, image }
  function shrinkFrame(pixels, width, height) {
    if (!shrinking || shrinking.width !== width || shrinking.height !== height) {
      shrinking = {
        width, height, across: spans(SCREEN_WIDTH, width), down: spans(SCREEN_HEIGHT, height),
        sums: new Float64Array(width * SCREEN_HEIGHT * 3), image: context.createImageData(width, height),
      };
    }
    const { across, down, sums, image } = shrinking;
    for (let y = 0; y < SCREEN_HEIGHT; y += 1) {
      for (let x = 0; x < width; x += 1) {
        const parts = across[x];
        let red = 0, green = 0, blue = 0;
        for (let k = 0; k < parts.length; k += 2) {
          const at = (y * SCREEN_WIDTH + parts[k]) * 4;
          const weight = parts[k + 1];
          red += pixels[at] * weight;
          green += pixels[at + 1] * weight;
          blue += pixels[at + 2] * weight;
        }
        const to = (y * width + x) * 3;
        sums[to] = red;
        sums[to + 1] = green;
        sums[to + 2] = blue;
      }
    }
    const total = SCREEN_WIDTH * SCREEN_HEIGHT;
    const data = image.data;
    for (let y = 0; y < height; y += 1) {
      const parts = down[y];
      for (let x = 0; x < width; x += 1) {
        let red = 0, green = 0, blue = 0;
        for (let k = 0; k < parts.length; k += 2) {
          const at = (parts[k] * width + x) * 3;
          const weight = parts[k + 1];
          red += sums[at] * weight;
          green += sums[at + 1] * weight;
          blue += sums[at + 2] * weight;
        }
        const to = (y * width + x) * 4;
        data[to] = Math.floor((red + total / 2) / total);
        data[to + 1] = Math.floor((green + total / 2) / total);
        data[to + 2] = Math.floor((blue + total / 2) / total);
        data[to + 3] = 255;
      }
    }
    return image;
  }

  // The column beside the screen in a window wider than tall, in CSS pixels.
  const SIDE_WIDTH = 220;
  const GAP = 8;

  // The screen's size, the page's controls under it or, where that gives a
  // larger screen (a phone turned, a wide low window), beside it.
  function layOut() {
    const viewport = window.visualViewport;
    const viewWidth = viewport ? viewport.width : window.innerWidth;
    const viewHeight = viewport ? viewport.height : window.innerHeight;
    // Measured as they stand under the screen.
    pageBox.classList.remove('beside');
    // Everything around the screen stays in view: the line over it, the
    // keys, the languages and the notice, with the gaps between them. The
    // keys and the line of the end take turns in one place: the larger
    // of the two is counted, so the screen keeps its size when the program
    // ends.
    let below = 2 * GAP;
    for (const id of ['heading', 'notice', 'people', 'tools']) below += document.getElementById(id).offsetHeight + GAP;
    const turns = Math.max(softKeys.offsetHeight, endedLine.offsetHeight, keptTurnHeight);
    keptTurnHeight = turns;
    below += turns + GAP;
    const under = boxFor(viewWidth - 2 * GAP, viewHeight - below);
    const beside = boxFor(viewWidth - 3 * GAP - SIDE_WIDTH, viewHeight - 2 * GAP);
    const box = beside.deviceWidth * beside.deviceHeight > under.deviceWidth * under.deviceHeight ? beside : under;
    if (box === beside) pageBox.classList.add('beside');
    // Its corner may fall between two device pixels: the browser puts the
    // screen's edges on whole ones itself.
    canvas.style.width = `${box.deviceWidth / box.ratio}px`;
    canvas.style.height = `${box.deviceHeight / box.ratio}px`;
    const changed = box.across !== shown.across || box.deviceWidth !== shown.deviceWidth ||
      box.deviceHeight !== shown.deviceHeight;
    shown = box;
    if (changed) drawFrame();
  }

  // The height of the keys' place, kept from layout to layout.
  let keptTurnHeight = 0;

  function showTexts() {
    const texts = PAGE_TEXTS[language];
    document.documentElement.lang = language;
    canvas.setAttribute('aria-label', texts.screen);
    document.getElementById('about').textContent = texts.about;
    for (const button of document.querySelectorAll('#soft-keys button'))
      if (texts.keys[button.dataset.key]) button.setAttribute('aria-label', texts.keys[button.dataset.key]);
    document.getElementById('ended-line').textContent = texts.ended;
    restartButton.textContent = texts.restart;
    for (const button of document.querySelectorAll('#languages button'))
      button.setAttribute('aria-pressed', String(button.dataset.language === language));
    document.getElementById('files').setAttribute('aria-label', texts.files);
    for (const button of document.querySelectorAll('#files button')) {
      button.setAttribute('aria-label', texts.fileLabels[button.dataset.file]);
      button.title = texts.fileLabels[button.dataset.file];
    }
    showPeople();
  }

  // The people of this browser: names and birth dates in its local
  // storage, and the person the page opens on. Nothing leaves the browser.
  const BOOK_KEY = 'zorvantic.people';
  function readBook() {
    try {
      const book = JSON.parse(window.localStorage.getItem(BOOK_KEY) || '{}');
      const people = Array.isArray(book.people)
        ? book.people.filter((p) => p && typeof p.name === 'string' && typeof p.birth === 'string')
        : [];
      const chosen = people.some((p) => p.name === book.default) ? book.default : null;
      return { people, default: chosen };
    } catch (error) {
      return { people: [], default: null };  // no storage, or not ours: an empty book
    }
  }
  function writeBook(book) {
    try {
      window.localStorage.setItem(BOOK_KEY, JSON.stringify(book));
    } catch (error) {
      // A browser that keeps nothing (a private window): the book lasts the visit.
    }
  }

  // Why the program's start-up dialog would not take a person (the module's
  // answers_fault), 0 when it would. Asked of the module directly, as the
  // keys are: a ccall while the program sleeps would only be queued. The
  // texts go through buffers of the run's own heap.
  const ANSWER_BYTES = 1024;
  function answersFault(name, birth, start) {
    if (!run) return 0;
    const texts = [name, birth, start];
    for (let i = 0; i < texts.length; ++i) run.module.stringToUTF8(texts[i], run.answers + i * ANSWER_BYTES, ANSWER_BYTES);
    return run.module._zorvantic_answers_fault(run.answers, run.answers + ANSWER_BYTES, run.answers + 2 * ANSWER_BYTES,
      todayNumber());
  }

  // The day the program takes as today, as YYYYMMDD: the ?today= it was
  // given where it took it, else the browser's.
  let takenToday = '';
  function todayNumber() {
    if (takenToday !== '') return Number(takenToday.replace(/-/g, ''));
    const now = new Date();
    return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
  }

  const peopleList = document.getElementById('people-list');
  const peopleSaid = document.getElementById('people-said');
  function showPeople() {
    const texts = PAGE_TEXTS[language];
    const book = readBook();
    document.getElementById('people-title').textContent = texts.people;
    document.getElementById('people-note').textContent = texts.peopleNote;
    document.getElementById('people-name-label').textContent = texts.name;
    document.getElementById('people-birth-label').textContent = texts.birth;
    document.getElementById('people-add-button').textContent = texts.add;
    document.getElementById('people-forget').textContent = texts.forget;
    peopleList.replaceChildren();
    for (const person of book.people) {
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.textContent = `${person.name}, ${person.birth}${book.default === person.name ? ` (${texts.isDefault})` : ''}`;
      item.append(label);
      const button = (text, action) => {
        const made = document.createElement('button');
        made.type = 'button';
        made.textContent = text;
        made.setAttribute('aria-label', `${text}: ${person.name}`);
        made.addEventListener('click', action);
        item.append(made);
      };
      button(texts.open, () => {
        start(person);
        focusScreen();
      });
      button(book.default === person.name ? texts.noDefault : texts.makeDefault, () => {
        const now = readBook();
        now.default = now.default === person.name ? null : person.name;
        writeBook(now);
        showPeople();
      });
      button(texts.remove, () => {
        const now = readBook();
        now.people = now.people.filter((p) => p.name !== person.name);
        if (now.default === person.name) now.default = null;
        writeBook(now);
        showPeople();
      });
      peopleList.append(item);
    }
    document.getElementById('people-forget').hidden = book.people.length === 0;
  }

  function addPerson(event) {
    event.preventDefault();
    const texts = PAGE_TEXTS[language];
    const name = document.getElementById('people-name').value.trim();
    const birth = document.getElementById('people-birth').value;
    const book = readBook();
    if (book.people.some((p) => p.name === name)) {
      peopleSaid.textContent = texts.already(name);
      return;
    }
    // Judged by the program's own rules, as its start-up dialog would.
    const fault = answersFault(name, birth, '');
    if (fault !== 0) {
      peopleSaid.textContent = texts.faults[fault];
      return;
    }
    book.people.push({ name, birth });
    writeBook(book);
    peopleSaid.textContent = texts.added(name);
    document.getElementById('people-add').reset();
    showPeople();
  }

  // Whom a run opens on: the person given, else the address's (?name= and
  // ?birth=, ?start= too), else the default person, as the program takes
  // its default person whenever no person is named.
  function personOfRun(given) {
    if (given && given.name) return { name: given.name, birth: given.birth, start: '', fromAddress: false };
    const name = parameters.get('name');
    const birth = parameters.get('birth');
    if (name !== null && birth !== null)
      return { name: name.slice(0, 200), birth: birth.slice(0, 11), start: (parameters.get('start') || '').slice(0, 11), fromAddress: true };
    const book = readBook();
    const chosen = book.people.find((p) => p.name === book.default);
    return chosen ? { name: chosen.name, birth: chosen.birth, start: '', fromAddress: false } : null;
  }

  // What the person's chart shows, from the module's facts
  // (web/chart_facts.h): its days, each cycle's value on the start date,
  // the critical days in it.
  function chartInWords(facts) {
    const words = PAGE_TEXTS[language].chart;
    const format = new Intl.DateTimeFormat(words.locale, {
      weekday: 'short', day: 'numeric', month: 'long', year: 'numeric', timeZone: 'UTC',
    });
    const day = (iso) => {
      const [year, month, date] = iso.split('-').map(Number);
      return format.format(new Date(Date.UTC(year, month - 1, date)));
    };
    const cyclesOf = (bits) => words.cycles.filter((_, k) => (Number(bits) >> k) & 1).join(', ');
    const said = [];
    const critical = [];
    for (const [kind, ...fields] of facts.trim().split('\n').map((line) => line.split('\t'))) {
      if (kind === 'days') said.push(words.days(fields[1], day(fields[0])));
      if (kind === 'start')
        said.push(words.start(day(fields[0]), words.cycles.map((name, k) => `${name} ${fields[k + 1]}%`).join(', ')));
      if (kind === 'critical') critical.push(`${day(fields[0])} (${cyclesOf(fields[1])})`);
    }
    said.push(words.critical(critical.join('; ')));
    return said.join('\n');
  }

  // The files the program makes (web/page_files.h) of the screen and the
  // person as they stand while it waits for a key, asked for straight
  // from the module (a ccall would be queued behind the sleeping program),
  // saved by the browser under the program's name for them. The last one
  // is kept for the tests.
  function askForFile(number) {
    if (run && run.host && run.waiter && !window.zorvanticPage.ended) run.module._zorvantic_page_file(run.host, number);
  }
  function saveFile(name, type, bytes) {
    window.zorvanticPage.lastFile = { name, type, bytes };
    if (bytes.length === 0) {
      notice.textContent = PAGE_TEXTS[language].noCalendar;
      notice.hidden = false;
      layOut();
      return;
    }
    const address = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = address;
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(address), 0);
  }
  // The calendar and the values want a person; the screen is always there.
  function allowFiles(personGiven, running) {
    for (const button of document.querySelectorAll('#files button'))
      button.disabled = !running || (button.dataset.file !== '3' && !personGiven);
  }

  // Whether the program takes the text as today's date: asked directly,
  // the text through the run's buffer for a key's name.
  function todayAccepted(text) {
    run.module.stringToUTF8(text, run.keyName, KEY_NAME_BYTES);
    return run.module._zorvantic_today_accepted(run.keyName) === 1;
  }

  // A fresh instance of the module for every run: starting again, or in the
  // other language, leaves nothing of the last one behind.
  function start(given) {
    const person = personOfRun(given);
    generation += 1;
    const mine = generation;
    if (run) run.waiter = null;
    run = null;
    window.zorvanticPage.ended = false;
    window.zorvanticPage.language = language;
    endedLine.hidden = true;
    softKeys.hidden = false;
    reader.textContent = '';
    tapTargets = '';
    allowFiles(false, true);
    showTexts();
    layOut();
    createZorvantic({
      zorvanticShowFrame(pixels) {
        if (mine === generation) showFrame(pixels);
      },
      zorvanticShowText(text, chart, taps) {
        if (mine !== generation) return;
        reader.textContent = chart ? `${text}${chartInWords(chart)}\n` : text;
        tapTargets = taps;
      },
      zorvanticNextKey() {
        return new Promise((wake) => {
          if (mine !== generation) return;  // an abandoned run sleeps for good
          if (run.queue.length > 0) {
            run.keyTime = performance.now();
            wake(run.queue.shift());
          } else {
            run.waiter = wake;
          }
        });
      },
      zorvanticOfferFile(name, type, bytes) {
        if (mine === generation) saveFile(name, type, bytes);
      },
      zorvanticHost(address) {
        if (mine === generation && run) run.host = address;
      },
      zorvanticPersonGiven(given) {
        if (mine === generation) allowFiles(given, true);
      },
      zorvanticEnded() {
        if (mine !== generation) return;
        window.zorvanticPage.ended = true;
        // The files are made while the program waits for a key: not after its end.
        allowFiles(false, false);
        // The keys have nothing left to do: the line of the end takes
        // their place, and the screen keeps its size and its last frame.
        softKeys.hidden = true;
        endedLine.hidden = false;
        layOut();
        restartButton.focus();
      },
    }).then((module) => {
      if (mine !== generation) return;
      run = {
        module, queue: [], waiter: null, keyTime: null, host: 0,
        keyName: module._malloc(KEY_NAME_BYTES), answers: module._malloc(3 * ANSWER_BYTES),
      };
      takenToday = '';
      if (todayText !== '') {
        // Only what has a date's shape reaches the program (a date has at
        // most 11 characters, digits and dashes): a value of any length,
        // a NUL or a character no date holds is told as no date here.
        if (dateShaped(todayText) && todayAccepted(todayText)) {
          takenToday = todayText;
          notice.hidden = true;
        } else {
          notice.textContent = PAGE_TEXTS[language].badToday(shownValue(todayText));
          notice.hidden = false;
        }
        layOut();
      }
      const argumentsOfRun = [language, takenToday];
      if (person) {
        const fault = answersFault(person.name, person.birth, person.start);
        if (fault === 0) {
          argumentsOfRun.push(person.name, person.birth, person.start);
        } else {
          notice.textContent = PAGE_TEXTS[language].badPerson(PAGE_TEXTS[language].faults[fault]);
          notice.hidden = false;
          layOut();
        }
      }
      module.callMain(argumentsOfRun);
    });
  }

  function chooseLanguage(chosen) {
    if (!LANGUAGES.includes(chosen)) return;
    language = chosen;
    parameters.set('lang', chosen);
    try {
      window.history.replaceState(null, '', `?${parameters.toString()}`);
    } catch (error) {
      // A page opened from a file may not rewrite its address; the choice
      // still holds for this visit.
    }
    start();
    focusScreen();
  }

  canvas.addEventListener('keydown', onKeyDown);
  typing.addEventListener('keydown', onKeyDown);
  typing.addEventListener('beforeinput', onBeforeInput);
  typing.addEventListener('compositionend', onCompositionEnd);
  typing.addEventListener('focus', keepInputValue);
  canvas.addEventListener('click', (event) => {
    onScreenTap(event);
    focusScreen();
  });
  for (const button of document.querySelectorAll('#soft-keys button')) {
    // pointerdown, and the default kept from it, so the phone keyboard stays up.
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      deliver(pcKey(button.dataset.key, false));
    });
    button.addEventListener('click', (event) => {
      // A click that came without a pointer (the keyboard's Enter or Space on the button).
      if (event.detail === 0) deliver(pcKey(button.dataset.key, false));
    });
  }
  for (const button of document.querySelectorAll('#languages button'))
    button.addEventListener('click', () => chooseLanguage(button.dataset.language));
  for (const button of document.querySelectorAll('#files button'))
    button.addEventListener('click', () => askForFile(Number(button.dataset.file)));
  document.getElementById('people-add').addEventListener('submit', addPerson);
  document.getElementById('people-forget').addEventListener('click', () => {
    writeBook({ people: [], default: null });
    showPeople();
  });
  document.getElementById('people').addEventListener('toggle', layOut);
  restartButton.addEventListener('click', () => {
    start();
    focusScreen();
  });
  window.addEventListener('resize', layOut);
  window.addEventListener('orientationchange', layOut);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layOut);

  // Served over http(s), the page keeps its files for use offline and can
  // be installed; opened from a file it runs as it is.
  // (A manifest is no file a page opened from a file may read: the link
  // to it is made only when served.)
  if (window.location.protocol === 'https:' || window.location.protocol === 'http:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register('service-worker.js').catch(() => {
        // A browser that refuses (a private window) runs the page without.
      });
  }

  layOut();
  start();
  focusScreen();
})();
