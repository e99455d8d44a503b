// Runs the third-party client @iptv/xtream-api against a running demo provider: every call must succeed and
// give the fields that client reads from real servers. Usage: node check.mjs http://127.0.0.1:PORT
import { Xtream } from '@iptv/xtream-api';
import { standardizedSerializer } from '@iptv/xtream-api/standardized';

const url = process.argv[2];
const xtream = new Xtream({ url, username: 'demo', password: 'demo', serializer: standardizedSerializer });
const failures = [];

function expect(what, ok) {
  if (!ok) failures.push(what);
}
const validDate = (d) => d instanceof Date && !Number.isNaN(d.getTime());
const nonEmpty = (s) => typeof s === 'string' && s.trim() !== '';

async function step(name, run) {
  try {
    await run();
  } catch (error) {
    failures.push(`${name}: ${error.message}`);
  }
}

await step('getProfile', async () => {
  const profile = await xtream.getProfile();
  expect('profile username', profile.username === 'demo');
  expect('profile expiry', validDate(profile.expiresAt));
  expect('profile connections', Number.isFinite(profile.maxConnections));
});
await step('getServerInfo', async () => {
  const info = await xtream.getServerInfo();
  expect('server time', validDate(info.timeNow));
});
for (const name of ['getChannelCategories', 'getMovieCategories', 'getShowCategories']) {
  await step(name, async () => {
    const categories = await xtream[name]();
    expect(`${name} not empty`, categories.length > 0);
    expect(`${name} names`, categories.every((c) => nonEmpty(c.name) && nonEmpty(c.id)));
  });
}
let channelIds = [];
await step('getChannels', async () => {
  const channels = await xtream.getChannels();
  expect('channels not empty', channels.length > 0);
  expect('channel names', channels.every((c) => nonEmpty(c.name) && c.categoryIds.length > 0));
  channelIds = channels.map((c) => c.id);
});
let movieId;
await step('getMovies', async () => {
  const movies = await xtream.getMovies();
  expect('movies not empty', movies.length > 0);
  expect('movie titles', movies.every((m) => nonEmpty(m.name)));
  expect('movie categories', movies.every((m) => m.categoryIds.length > 0));
  expect('movie added', movies.every((m) => validDate(m.createdAt)));
  movieId = movies[0]?.id;
});
await step('getMovie', async () => {
  const movie = await xtream.getMovie({ movieId });
  expect('movie name', nonEmpty(movie.name));
  expect('movie id', movie.id === movieId);
  expect('movie categories', movie.categoryIds.length > 0);
  expect('movie address', nonEmpty(movie.url));
});
let showId;
await step('getShows', async () => {
  const shows = await xtream.getShows();
  expect('shows not empty', shows.length > 0);
  expect('show titles', shows.every((s) => nonEmpty(s.name)));
  expect('show categories', shows.every((s) => s.categoryIds.length > 0));
  showId = shows[0]?.id;
});
await step('getShow', async () => {
  const show = await xtream.getShow({ showId });
  expect('show name', nonEmpty(show.name));
  expect('show seasons', show.seasons.length > 0);
  expect('show episodes', show.seasons.every((s) => s.episodes.length > 0));
  expect('episode titles', show.seasons.every((s) => s.episodes.every((e) => nonEmpty(e.title))));
});
await step('getShortEPG', async () => {
  // The first channel with a guide of its own.
  let listings = [];
  for (const channelId of channelIds) {
    listings = await xtream.getShortEPG({ channelId, limit: 3 });
    if (listings.length > 0) break;
  }
  expect('short guide not empty', listings.length > 0);
  expect('short guide titles', listings.every((p) => nonEmpty(p.title)));
  expect('short guide start', listings.every((p) => validDate(p.start)));
});
await step('getFullEPG', async () => {
  let listings = [];
  for (const channelId of channelIds) {
    listings = await xtream.getFullEPG({ channelId });
    if (listings.length > 0) break;
  }
  expect('full guide not empty', listings.length > 0);
  expect('full guide times', listings.every((p) => validDate(p.start) && validDate(p.end) && p.end > p.start));
  expect('full guide now playing', listings.some((p) => p.nowPlaying));
});

if (failures.length > 0) {
  console.error(`xtream-api check: ${failures.length} failure(s):\n  ${failures.join('\n  ')}`);
  process.exit(1);
}
console.log('xtream-api check: every call answered as the client expects');
