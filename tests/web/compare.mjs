// What the tools that compare browser builds share (first_frames, scene_changes, walk_frames):
// their command line and the median of runs.
import path from 'node:path';

// Options given as `--NAME VALUE` for each key of `defaults` (numbers stay numbers), the rest
// build folders; build-web/ when none is named.
export function compareArgs(argv, defaults) {
  const options = { ...defaults };
  const builds = [];
  for (let i = 0; i < argv.length; ++i) {
    const key = argv[i].startsWith('--') ? argv[i].slice(2) : null;
    if (key !== null && key in defaults && i + 1 < argv.length) {
      const value = argv[++i];
      options[key] = typeof defaults[key] === 'number' ? Number(value) : value;
    } else {
      builds.push(path.resolve(argv[i]));
    }
  }
  if (builds.length === 0) builds.push(path.resolve('build-web'));
  return { ...options, builds };
}

export const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
