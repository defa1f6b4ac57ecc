// What a screen reader is given to say of the lesson's screens.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { spokenLine, spokenScreen, spokenText } from '../../../src/web/page/modules/speech.js';

test('a line is said as words, without the drawing around it', () => {
  const cases = [
    ['  **************************************************************', ''],
    ['  *                                                            *', ''],
    [
      '  *       Formale Aufgaben zur Prozentrechnung ab Kl.7         *',
      'Formale Aufgaben zur Prozentrechnung ab Klasse 7',
    ],
    ['              Typ 3 - Grundwert gesucht', 'Typ 3, Grundwert gesucht'],
    [
      'Gib bitte Deinen Vornamen ein und drücke anschließend <ENTER> !',
      'Gib bitte Deinen Vornamen ein und drücke anschließend Eingabetaste!',
    ],
    ['    * Hallo Lena ! *', 'Hallo Lena!'],
    ['    * Hallo s ! *', 'Hallo s!'],
    ['P R O Z E N T R E C H N U N G : ', 'Prozentrechnung:'],
    [
      'Bei Dezimalbrüchen ist das K O M M A durch einen P U N K T zu ersetzen !',
      'Bei Dezimalbrüchen ist das Komma durch einen Punkt zu ersetzen!',
    ],
    ['Runde auf zwei Stellen nach dem PUNKT !', 'Runde auf zwei Stellen nach dem Punkt!'],
    ['          36 kg sind 11 % von .....', '36 Kilogramm sind 11 Prozent von'],
    [
      ' Drücke bitte die <ENTER> - Taste um die Übung fortzusetzen !',
      'Drücke bitte die Eingabetaste um die Übung fortzusetzen!',
    ],
    [' Max. 10 Aufgaben - Weiter mit <ENTER> ', 'Maximal 10 Aufgaben, Weiter mit Eingabetaste'],
    ['B E W E R T U N G', 'Bewertung'],
    ['---------------------', ''],
    ['Arbeitszeit: 2 min  5 s', 'Arbeitszeit: 2 Minuten 5 Sekunden'],
    ['Mein Ergebnis in kg:   ', 'Mein Ergebnis in Kilogramm:'],
    ['   Tschüss ,Lena  bis zum nächsten Mal.', 'Tschüss, Lena bis zum nächsten Mal.'],
    [' Last Update: 26.09.2009', 'Last Update: 26.09.2009'],
    ['══ 12 kg sind 25 % von ...... ══', '12 Kilogramm sind 25 Prozent von'],
    [
      'Die Lektion ist zu Ende. Noch einmal (Enter)',
      'Die Lektion ist zu Ende. Noch einmal Eingabetaste',
    ],
    ['   *****', ''],
  ];
  for (const [row, spoken] of cases) assert.equal(spokenLine(row), spoken, row);
});

// The worked solution for W = 36, p = 11 as the screen shows it: the
// solution window from column 4, row 3.
function solutionScreen() {
  const window = [
    ' ',
    ' gegeben:             p = 11 %                gesucht: G',
    '                      W = 36 kg',
    '',
    ' Lösung: (1)          W    p  ',
    '                      - = ---       | über Kreuz multiplizieren',
    '                      G   100%',
    '',
    '         (2)      G * p = W * 100%  | : p',
    '',
    '                          W * 100% ',
    '         (3)          G = ---------',
    '                            p',
    '',
    '                            36 kg * 100%  ',
    '         (4)          G = -----------------',
    '                               11 %',
    '',
    '         (5)          G = 327.27 kg              [327.27272727]',
    '                      ================',
    '      *************************************************************',
    '       Drücke bitte die <ENTER> - Taste um die Übung fortzusetzen !',
  ];
  return ['', '', ...window.map((row) => `   ${row}`), ''];
}

test('the worked solution is said as sentences, its fractions in one line each', () => {
  assert.deepEqual(spokenScreen(solutionScreen()), [
    'gegeben: p gleich 11 Prozent, gesucht: G',
    'W gleich 36 Kilogramm',
    'Lösung: Schritt 1: W geteilt durch G gleich p geteilt durch 100 Prozent, über Kreuz multiplizieren',
    'Schritt 2: G mal p gleich W mal 100 Prozent, geteilt durch p',
    'Schritt 3: G gleich W mal 100 Prozent geteilt durch p',
    'Schritt 4: G gleich 36 Kilogramm mal 100 Prozent geteilt durch 11 Prozent',
    'Schritt 5: G gleich 327,27 Kilogramm, genauer 327,27272727',
    'Drücke bitte die Eingabetaste um die Übung fortzusetzen!',
  ]);
});

test('a heading over a line of dashes is no fraction', () => {
  const rows = Array(25).fill('');
  rows[3] = '                           B E W E R T U N G';
  rows[4] = '                         ---------------------';
  rows[7] = '            Du hast 1 Aufgaben bearbeitet.';
  assert.deepEqual(spokenScreen(rows), ['Bewertung', 'Du hast 1 Aufgaben bearbeitet.']);
});

test('lines end as sentences unless the next goes on with the same one', () => {
  assert.equal(
    spokenText([
      'Bei einer Leistungskontrolle würde Deine Leistung mit',
      '0 Punkten bewertet',
      'Na Ida',
      'Vorname:',
    ]),
    'Bei einer Leistungskontrolle würde Deine Leistung mit 0 Punkten bewertet. Na Ida. Vorname:'
  );
});
