// The keys the program has not taken yet, oldest first, and the program's
// wait for the next one. Taking is constant time, so a paste of thousands
// of keys is taken in linear time.
export class KeyQueue {
  constructor() {
    this.items_ = [];
    this.head_ = 0;
    this.waiter_ = null;
  }

  get length() {
    return this.items_.length - this.head_;
  }

  get waiting() {
    return this.waiter_ !== null;
  }

  // Queues the keys of one event, then wakes the program once (unless told
  // not to: wake() follows): it would otherwise run key by key inside the
  // event, never giving the browser a turn.
  pushAll(items, { wake = true } = {}) {
    for (const item of items) this.items_.push(item);
    if (wake) this.wake();
  }

  wake() {
    if (this.length === 0) return;
    const wakeUp = this.waiter_;
    if (wakeUp) {
      this.waiter_ = null;
      wakeUp(1);
    }
  }

  push(item) {
    this.pushAll([item]);
  }

  take() {
    if (this.head_ === this.items_.length) return null;
    const item = this.items_[this.head_];
    this.items_[this.head_++] = undefined;
    if (this.head_ === this.items_.length) this.clear_();
    return item;
  }

  // Calls wakeUp(1) once a key is queued, or wakeUp(0) soon when one is
  // queued already.
  whenKey(wakeUp) {
    if (this.length > 0) {
      Promise.resolve().then(() => wakeUp(0));
    } else {
      this.waiter_ = wakeUp;
    }
  }

  clear() {
    this.clear_();
  }

  clear_() {
    this.items_ = [];
    this.head_ = 0;
  }
}
