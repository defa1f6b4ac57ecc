// The program's calls into the page (declared in web/page_bridge.h). The
// page object comes with the module's options as `page`.
mergeInto(LibraryManager.library, {
  prozent_paint: function (cells, cursorX, cursorY) {
    Module['page'].paint(
      HEAPU8.subarray(cells, cells + Module['page'].cellBytes()),
      cursorX,
      cursorY
    );
  },
  prozent_unseen_row: function (cells, y) {
    Module['page'].unseenRow(HEAPU8.subarray(cells, cells + Module['page'].rowBytes()), y);
  },
  prozent_take_key: function (out) {
    var key = Module['page'].takeKey();
    if (!key) return 0;
    HEAP32[out >> 2] = key.codePoint;
    HEAP32[(out >> 2) + 1] = key.scanCode;
    HEAP32[(out >> 2) + 2] = key.flags;
    return 1;
  },
  prozent_expect_input: function (kind) {
    Module['page'].expectInput(UTF8ToString(kind));
  },
  prozent_key_queued: function () {
    return Module['page'].keyQueued() ? 1 : 0;
  },
  prozent_wait_for_key: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].whenKey(wakeUp);
    });
  },
  prozent_wait_until: function (deadline) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].whenTime(deadline, wakeUp);
    });
  },
  prozent_give_turn: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].afterTurn(wakeUp);
    });
  },
  prozent_now: function () {
    return performance.now();
  },
  prozent_epoch_ms: function () {
    return Date.now();
  },
  prozent_local_time: function (out) {
    var now = new Date();
    HEAP32[out >> 2] = now.getHours();
    HEAP32[(out >> 2) + 1] = now.getMinutes();
    HEAP32[(out >> 2) + 2] = Math.min(now.getSeconds(), 59);
    HEAP32[(out >> 2) + 3] = now.getMilliseconds();
    HEAP32[(out >> 2) + 4] = now.getFullYear();
    HEAP32[(out >> 2) + 5] = now.getMonth() + 1;
    HEAP32[(out >> 2) + 6] = now.getDate();
  },
  prozent_beep: function () {
    Module['page'].beep();
  },
  prozent_run_ended: function (status) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].ended(status, wakeUp);
    });
  },
  prozent_record_wanted: function () {
    return Module['page'].record ? 1 : 0;
  },
  prozent_record_append: function (start, startLength, lines, linesLength) {
    var record = Module['page'].record;
    // The decoder drops a byte-order mark, which a spreadsheet needs to read
    // the file as UTF-8: put back the one the program wrote.
    var bom =
      startLength >= 3 &&
      HEAPU8[start] === 0xef &&
      HEAPU8[start + 1] === 0xbb &&
      HEAPU8[start + 2] === 0xbf;
    var head = (bom ? '\uFEFF' : '') + UTF8ToString(start, startLength);
    var kept = record && record.append(head, UTF8ToString(lines, linesLength));
    return kept ? 1 : 0;
  },
  prozent_gradebook_task: function (
    number,
    p,
    W,
    typed,
    correct,
    lowestRight,
    highestRight,
    right,
    answerMs
  ) {
    var gradebook = Module['page'].gradebook;
    if (!gradebook) return;
    gradebook.task({
      number: number,
      p: p,
      W: W,
      typed: UTF8ToString(typed),
      correct: UTF8ToString(correct),
      lowestRight: UTF8ToString(lowestRight),
      highestRight: UTF8ToString(highestRight),
      right: right !== 0,
      answerMs: answerMs,
    });
  },
  prozent_gradebook_score: function (tasks, right, wrong, points, workingTime) {
    var gradebook = Module['page'].gradebook;
    if (!gradebook) return;
    gradebook.score({
      tasks: tasks,
      right: right,
      wrong: wrong,
      points: points,
      workingTime: workingTime,
    });
  },
});
