// While no readable size fits the window the lesson stands still: the
// program's wake-ups wait here and run once the window is large enough.
export class SizeHold {
  constructor() {
    this.held_ = null;
  }

  get holding() {
    return this.held_ !== null;
  }

  // Follows the layout: holds while the screen is not `readable`.
  update(readable) {
    if (readable && this.held_) {
      const held = this.held_;
      this.held_ = null;
      held.forEach((resume) => resume());
    } else if (!readable && !this.held_) {
      this.held_ = [];
    }
  }

  defer(resume) {
    this.held_.push(resume);
  }
}
