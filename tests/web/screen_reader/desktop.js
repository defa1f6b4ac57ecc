'use strict';
// The desktop of a pupil who cannot see the screen, in private: an X server,
// a D-Bus session with the accessibility bus, speech-dispatcher whose one
// voice writes each text it is given to a log instead of a sound card,
// Orca speaking German, and Firefox ESR; keys are typed as X keyboard
// events (XTEST), which Orca hears as a pupil's keys.
const { execFile, spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { promisify } = require('node:util');
const { startXvfb } = require('../end_to_end/engines.js');

const FIREFOX = process.env.PROZENT_FIREFOX || '/usr/bin/firefox-esr';
const AT_SPI_BUS = '/usr/libexec/at-spi-bus-launcher';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What speech-dispatcher reads, as Debian ships it, with one output module:
// the generic one, whose synthesiser appends the text to the log.
function speechConfig(dir, log) {
  const config = path.join(dir, 'config', 'speech-dispatcher');
  fs.mkdirSync(path.join(config, 'modules'), { recursive: true });
  const symbols = ['gender-neutral', 'font-variants', 'symbols', 'emojis', 'orca', 'orca-chars'];
  fs.writeFileSync(path.join(config, 'speechd.conf'), [
    `LogDir "${dir}"`,
    'AudioOutputMethod "libao"',
    'AddModule "log" "sd_generic" "log.conf"',
    'DefaultModule log',
    'DefaultLanguage "de"',
    'SymbolsPreproc "char"',
    ...symbols.map((name) => `SymbolsPreprocFile "${name}.dic"`),
    '',
  ].join('\n'));
  fs.writeFileSync(path.join(config, 'modules', 'log.conf'), [
    `GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> ${log}"`,
    'GenericLanguage "de" "de" "utf-8"',
    'AddVoice "de" "MALE1" "de"',
    '',
  ].join('\n'));
  // The module opens a sound device all the same: libao's, which plays nothing.
  fs.writeFileSync(path.join(dir, '.libao'), 'default_driver=null\n');
}

// Orca's settings: a German voice for every kind of text; the rest as shipped.
function orcaConfig(dir) {
  const voice = { established: true, family: { name: 'MALE1', lang: 'de', dialect: '', variant: null } };
  const voices = { default: voice, uppercase: voice, hyperlink: voice, system: voice };
  const profile = ['Default', 'default'];
  const settings = {
    general: { voices, activeProfile: profile, startingProfile: profile },
    profiles: { default: { profile, voices } },
    keybindings: {},
    pronunciations: {},
  };
  fs.mkdirSync(path.join(dir, 'orca'));
  fs.writeFileSync(path.join(dir, 'orca', 'user-settings.conf'), JSON.stringify(settings));
}

// A fresh profile that opens no page of its own.
function firefoxProfile(dir) {
  const profile = path.join(dir, 'firefox');
  fs.mkdirSync(profile);
  const prefs = {
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.aboutwelcome.enabled': false,
    'startup.homepage_welcome_url': '',
    'startup.homepage_welcome_url.additional': '',
    'datareporting.policy.dataSubmissionEnabled': false,
    'datareporting.policy.firstRunURL': '',
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'app.update.disabledForTesting': true,
  };
  fs.writeFileSync(path.join(profile, 'user.js'),
    Object.entries(prefs).map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(''));
  return profile;
}

function started(command, args, env, logFile) {
  const out = fs.openSync(logFile, 'a');
  const child = spawn(command, args, { env, stdio: ['ignore', out, out] });
  fs.closeSync(out);
  return child;
}

async function startDesktop() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'prozent-orca-'));
  const log = path.join(dir, 'spoken.log');
  fs.writeFileSync(log, '');
  const runtime = path.join(dir, 'runtime');
  fs.mkdirSync(runtime, { mode: 0o700 });
  speechConfig(dir, log);
  orcaConfig(dir);

  const xvfb = await startXvfb();
  const env = {
    PATH: process.env.PATH,
    HOME: dir,
    LANG: 'C.UTF-8',
    DISPLAY: xvfb.display,
    XDG_CONFIG_HOME: path.join(dir, 'config'),
    XDG_RUNTIME_DIR: runtime,
    GNOME_ACCESSIBILITY: '1',
  };
  const processes = [xvfb.process];
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { env, stdio: ['ignore', 'pipe', 'ignore'] });
  processes.push(bus);
  env.DBUS_SESSION_BUS_ADDRESS = await new Promise((resolve, reject) => {
    bus.stdout.once('data', (data) => resolve(String(data).trim()));
    bus.once('exit', (code) => reject(new Error(`dbus-daemon ended (${code})`)));
  });
  processes.push(started(AT_SPI_BUS, ['--launch-immediately'], env, path.join(dir, 'at-spi.log')));
  // PROZENT_ORCA_DEBUG=1 keeps Orca's own account of each event beside the log.
  const debug = process.env.PROZENT_ORCA_DEBUG ? ['--debug-file', path.join(dir, 'orca.debug')] : [];
  processes.push(started('orca', ['--replace', '-u', path.join(dir, 'orca'), ...debug], env, path.join(dir, 'orca.log')));

  const desktop = {
    dir,
    env,
    // What reached the synthesiser so far, a text a line.
    spoken: () => fs.readFileSync(log, 'utf8'),
    // Waits until the spoken text matches `pattern` after `from` characters;
    // returns where the match ends.
    async hear(pattern, { from = 0, timeout = 30000 } = {}) {
      const deadline = Date.now() + timeout;
      for (;;) {
        const match = pattern.exec(desktop.spoken().slice(from));
        if (match) return from + match.index + match[0].length;
        if (Date.now() > deadline) {
          throw new Error(`not heard: ${pattern}\n--- heard:\n${desktop.spoken()}`);
        }
        await sleep(100);
      }
    },
    xdotool: (...args) => promisify(execFile)('xdotool', args, { env }),
    // Firefox on an empty page, its window in front.
    async openFirefox() {
      processes.push(started(FIREFOX, ['--no-remote', '--new-instance', '--profile', firefoxProfile(dir), 'about:blank'],
        env, path.join(dir, 'firefox.log')));
      await desktop.xdotool('search', '--sync', '--onlyvisible', '--name', 'Mozilla Firefox', 'windowfocus', '--sync');
    },
    stop({ keep = false } = {}) {
      for (const child of processes.reverse()) child.kill();
      if (keep) console.log(`The desktop's logs: ${dir}`);
      else fs.rmSync(dir, { recursive: true, force: true });
    },
  };
  await desktop.hear(/Screen reader on/);
  return desktop;
}

module.exports = { startDesktop };
