// The PC's beep. Browsers start a sound made before the user acted
// suspended; a key or a tap lets it sound.
export class Sound {
  constructor() {
    this.audio_ = null;
  }

  // Making the sound takes a browser up to a few hundred milliseconds: done
  // once the screen is up, so no key waits for it.
  prepare() {
    if (this.audio_ || !window.AudioContext) return;
    try {
      this.audio_ = new AudioContext();
    } catch {
      this.audio_ = null;
    }
  }

  unlock() {
    this.prepare();
    const audio = this.audio_;
    if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
  }

  beep() {
    const audio = this.audio_;
    // Before a key the sound is suspended: its clock stands, and tones
    // queued now would all sound at once on the first key.
    if (!audio || audio.state !== 'running') return;
    const now = audio.currentTime;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.setValueAtTime(0.08, now);
    volume.gain.exponentialRampToValueAtTime(0.001, now + 0.15);
    tone.connect(volume).connect(audio.destination);
    tone.start(now);
    tone.stop(now + 0.15);
  }
}
