'use strict';
// The base value G = W * 100 / p of a task, as exact decimals: what the
// worked solution must show, worked out without floating point.

// numerator / denominator (positive) to `decimals` places, a half rounding up.
function fixed(numerator, denominator, decimals) {
  const scale = 10n ** BigInt(decimals);
  const scaled = (2n * numerator * scale + denominator) / (2n * denominator);
  const whole = (scaled / scale).toString();
  if (decimals === 0) return whole;
  return `${whole}.${(scaled % scale).toString().padStart(decimals, '0')}`;
}

function expectedSolution({ W, p }) {
  const numerator = BigInt(W) * 100n;
  const denominator = BigInt(p);
  return { twoDecimals: fixed(numerator, denominator, 2), eightDecimals: fixed(numerator, denominator, 8) };
}

module.exports = { expectedSolution, fixed };
