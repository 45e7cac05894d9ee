// Measures a screenshot of the page at a placement against the page itself
// (written apart from the program's code, in plain double precision):
//   maxError     largest difference of a channel from the area average
//   notExact     screen pixels inside one page pixel not of its colour
//   bars         pixels outside the placement that are not black
//   widestBlur   most blended pixels at one edge between page pixels
//                (-1 below a scale of 1, where there are no such edges)
//   weakestLine  for page pixels of one-pixel lines (segments of three or
//                more with three pixels of one other colour on each side),
//                the least share of their contrast the screen keeps
//   linePixels   how many such page pixels were measured
// `shot` is { width, height, data } of RGBA bytes; `page` 640 × 480 colour
// indices; `palette` sixteen [r, g, b]; `placement` [x, y, width, height].

function taps(out, page) {
  const s = out / page;
  const result = [];
  for (let j = 0; j < out; ++j) {
    const left = j / s;
    const right = (j + 1) / s;
    const list = [];
    for (let i = Math.floor(left); i < page && i < right; ++i) {
      const share = (Math.min(right, i + 1) - Math.max(left, i)) * s;
      if (share > 1e-9) list.push([i, share]);
    }
    result.push(list);
  }
  return result;
}

export function sharpCheck(shot, page, palette, [px, py, pw, ph]) {
  const at = (x, y, k) => shot.data[4 * (y * shot.width + x) + k];
  const colour = (x, y) => palette[page[y * 640 + x] & 15];
  let bars = 0;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const on = x >= px && x < px + pw && y >= py && y < py + ph;
      if (!on && (at(x, y, 0) || at(x, y, 1) || at(x, y, 2))) ++bars;
    }
  }
  const across = taps(pw, 640);
  const down = taps(ph, 480);
  let maxError = 0;
  let notExact = 0;
  for (let m = 0; m < ph; ++m) {
    for (let j = 0; j < pw; ++j) {
      const want = [0, 0, 0];
      for (const [r, wy] of down[m]) {
        for (const [i, wx] of across[j]) {
          const c = colour(i, r);
          for (let k = 0; k < 3; ++k) want[k] += wy * wx * c[k];
        }
      }
      const inside = down[m].length === 1 && across[j].length === 1;
      let exact = true;
      for (let k = 0; k < 3; ++k) {
        const error = Math.abs(at(px + j, py + m, k) - want[k]);
        maxError = Math.max(maxError, error);
        if (error > 1e-6 * 255) exact = false;
      }
      if (inside && !exact) ++notExact;
    }
  }

  const sx = pw / 640;
  const sy = ph / 480;
  let widestBlur = -1;
  if (sx >= 1 && sy >= 1) {
    widestBlur = 0;
    const exactAt = (j, m) => {
      const c = colour(Math.min(639, Math.floor((j + 0.5) / sx)),
                       Math.min(479, Math.floor((m + 0.5) / sy)));
      return c.every((v, k) => at(px + j, py + m, k) === v);
    };
    for (let m = 0; m < ph; ++m) {
      if (down[m].length !== 1) continue;
      const perEdge = new Map();
      for (let j = 0; j < pw; ++j) {
        if (exactAt(j, m)) continue;
        const edge = Math.floor((j + 0.5) / sx - 0.5);
        perEdge.set(edge, (perEdge.get(edge) ?? 0) + 1);
        widestBlur = Math.max(widestBlur, perEdge.get(edge));
      }
    }
    for (let j = 0; j < pw; ++j) {
      if (across[j].length !== 1) continue;
      const perEdge = new Map();
      for (let m = 0; m < ph; ++m) {
        if (exactAt(j, m)) continue;
        const edge = Math.floor((m + 0.5) / sy - 0.5);
        perEdge.set(edge, (perEdge.get(edge) ?? 0) + 1);
        widestBlur = Math.max(widestBlur, perEdge.get(edge));
      }
    }
  }

  let weakestLine = 1;
  let weakestAt = null;
  let linePixels = 0;
  const index = (x, y) => page[y * 640 + x];
  const screenAt = (x, y, k) =>
    at(px + Math.min(pw - 1, Math.floor(x * sx)), py + Math.min(ph - 1, Math.floor(y * sy)), k);
  for (let y = 4; y < 476; ++y) {
    for (let x = 4; x < 636; ++x) {
      const c = index(x, y);
      for (const [dx, dy] of [[0, 1], [1, 0]]) {
        const [ax, ay] = [dy, dx];
        const around = index(x - dx, y - dy);
        if (around === c) continue;
        let isolated = true;
        for (let t = -1; t <= 1 && isolated; ++t) {
          if (index(x + t * ax, y + t * ay) !== c) isolated = false;
          for (const d of [-3, -2, -1, 1, 2, 3]) {
            if (index(x + t * ax + d * dx, y + t * ay + d * dy) !== around) isolated = false;
          }
        }
        if (!isolated) continue;
        let contrast = 0;
        let kept = 0;
        for (let k = 0; k < 3; ++k) {
          const pageContrast = Math.abs(palette[c][k] - palette[around][k]);
          if (pageContrast <= contrast) continue;
          contrast = pageContrast;
          kept = Math.abs(screenAt(x + 0.5, y + 0.5, k) -
                          screenAt(x - 2 * dx + 0.5, y - 2 * dy + 0.5, k));
        }
        if (contrast < 1) continue;
        ++linePixels;
        if (kept / contrast < weakestLine) {
          weakestLine = kept / contrast;
          weakestAt = [x, y];
        }
      }
    }
  }
  return { maxError, notExact, bars, widestBlur, weakestLine, weakestAt, linePixels };
}
