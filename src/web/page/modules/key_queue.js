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

  push(item) {
    this.items_.push(item);
    const wakeUp = this.waiter_;
    if (wakeUp) {
      this.waiter_ = null;
      wakeUp(1);
    }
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
