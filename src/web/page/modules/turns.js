// The longest a turn waits for a frame.
const HIDDEN_TURN_MS = 100;

// The browser's turn for the program: the next frame is drawn (its
// animation frame, then a message to itself, which comes after the
// rendering), or, where no frame comes (a hidden tab), a short timer.
export class Turns {
  // `resume`: how the page lets the program go on.
  constructor(resume) {
    this.resume_ = resume;
    this.channel_ = null;
    this.waiter_ = null;
    this.timer_ = null;
  }

  after(wakeUp) {
    if (!this.channel_) {
      this.channel_ = new MessageChannel();
      this.channel_.port1.onmessage = () => this.end_();
    }
    this.waiter_ = wakeUp;
    requestAnimationFrame(() => this.channel_.port2.postMessage(null));
    this.timer_ = setTimeout(() => this.end_(), HIDDEN_TURN_MS);
  }

  end_() {
    const wakeUp = this.waiter_;
    if (!wakeUp) return;
    this.waiter_ = null;
    clearTimeout(this.timer_);
    this.resume_(wakeUp);
  }
}
