'use strict';
// Local stand-in for the clinic backend, driven by the tests through /__control.
// Serves the REST paths under /api, Socket.IO on the same port, and nothing
// beyond 127.0.0.1.

const http = require('http');
const https = require('https');
const fs = require('fs');
const { Server } = require('socket.io');
const { makeClinic } = require('./clinic');
const { demoClinicSeed, localDate, weekdaysFrom } = require('./demo_clinic');

function parseArgs(argv) {
  const options = { port: 0, pingInterval: 25000, pingTimeout: 20000, tlsCert: null, tlsKey: null,
    clinic: 'tests', accounts: '', controlSocket: null };
  for (let i = 0; i < argv.length; i++) {
    const value = argv[i + 1];
    switch (argv[i]) {
      case '--port': options.port = Number(value); i++; break;
      case '--ping-interval': options.pingInterval = Number(value); i++; break;
      case '--ping-timeout': options.pingTimeout = Number(value); i++; break;
      case '--tls-cert': options.tlsCert = value; i++; break;
      case '--tls-key': options.tlsKey = value; i++; break;
      case '--clinic': options.clinic = value; i++; break;
      case '--accounts': options.accounts = value; i++; break;
      case '--control-socket': options.controlSocket = value; i++; break;
      default:
        process.stderr.write(`unknown argument: ${argv[i]}\n`);
        process.exit(2);
    }
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
    process.stderr.write('--port needs a number from 0 to 65535\n');
    process.exit(2);
  }
  if (Boolean(options.tlsCert) !== Boolean(options.tlsKey)) {
    process.stderr.write('--tls-cert and --tls-key go together\n');
    process.exit(2);
  }
  if (options.clinic !== 'tests' && options.clinic !== 'demo') {
    process.stderr.write('--clinic is "tests" or "demo"\n');
    process.exit(2);
  }
  return options;
}

const options = parseArgs(process.argv.slice(2));

// "demo" is the seeded clinic of the local run; the tests' own is the default.
const newClinic = () => (options.clinic === 'demo' ? makeClinic(demoClinicSeed(options.accounts)) : makeClinic());
let clinic = newClinic();
let scripts = new Map(); // "METHOD path" -> queue of answers
let recorded = [];
let held = []; // answers of "hold" scripts, sent by /__control/release
let connectionLog = []; // accepted realtime connections: what each handshake carried
let sequence = 0; // one order over recorded requests and connections
let refusing = false;
let connectionsEver = 0;
let pongs = 0; // heartbeat answers received from clients, all connections together

function sendJson(res, status, value) {
  sendText(res, status, JSON.stringify(value), 'application/json; charset=utf-8');
}

function sendText(res, status, text, contentType) {
  if (res.destroyed || res.writableEnded) return; // the client gave up waiting
  const body = Buffer.from(text, 'utf8');
  res.writeHead(status, { 'Content-Type': contentType, 'Content-Length': body.length });
  res.end(body);
}

function splitUrl(rawUrl) {
  const q = rawUrl.indexOf('?');
  return q < 0 ? { path: rawUrl, query: '' } : { path: rawUrl.slice(0, q), query: rawUrl.slice(q + 1) };
}

function takeScript(method, path) {
  const key = `${method} ${path}`;
  const queue = scripts.get(key);
  if (!queue || queue.length === 0) return null;
  const entry = queue[0];
  if (entry.times > 0) {
    entry.times -= 1;
    if (entry.times === 0) queue.shift();
  }
  return entry;
}

function answerScripted(res, entry) {
  const reply = () => {
    if (typeof entry.rawBody === 'string') {
      sendText(res, entry.status, entry.rawBody, 'text/plain; charset=utf-8');
    } else {
      sendJson(res, entry.status, entry.body === undefined ? null : entry.body);
    }
  };
  if (entry.hold) held.push(reply);
  else if (entry.delayMs > 0) setTimeout(reply, entry.delayMs);
  else reply();
}

function parseJson(text) {
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch (e) {
    return { ok: false };
  }
}

function handleControl(req, res, path, bodyText) {
  const route = `${req.method} ${path}`;
  let input = {};
  if (req.method === 'POST' && bodyText.length > 0) {
    const parsed = parseJson(bodyText);
    if (!parsed.ok || parsed.value === null || typeof parsed.value !== 'object') {
      return sendJson(res, 400, { error: 'Control body must be a JSON object' });
    }
    input = parsed.value;
  }
  switch (route) {
    case 'POST /__control/reset':
      clinic = newClinic();
      scripts = new Map();
      recorded = [];
      held = [];
      connectionLog = [];
      refusing = false;
      return sendJson(res, 200, { ok: true });
    case 'POST /__control/script': {
      if (typeof input.method !== 'string' || typeof input.path !== 'string') {
        return sendJson(res, 400, { error: 'method and path are required' });
      }
      const entry = {
        status: Number.isInteger(input.status) ? input.status : 200,
        body: input.body,
        rawBody: typeof input.rawBody === 'string' ? input.rawBody : undefined,
        delayMs: Number.isFinite(input.delayMs) ? input.delayMs : 0,
        times: Number.isInteger(input.times) && input.times !== 0 ? input.times : 1,
        hold: input.hold === true,
      };
      const key = `${input.method.toUpperCase()} ${input.path}`;
      if (!scripts.has(key)) scripts.set(key, []);
      scripts.get(key).push(entry);
      return sendJson(res, 200, { ok: true });
    }
    case 'POST /__control/release': {
      const replies = held;
      held = [];
      for (const reply of replies) reply();
      return sendJson(res, 200, { released: replies.length });
    }
    case 'GET /__control/requests':
      return sendJson(res, 200, recorded);
    case 'GET /__control/connections':
      return sendJson(res, 200, connectionLog);
    case 'POST /__control/emit': {
      if (typeof input.event !== 'string') return sendJson(res, 400, { error: 'event is required' });
      const args = Array.isArray(input.args) ? input.args : [];
      io.emit(input.event, ...args);
      return sendJson(res, 200, { clients: io.of('/').sockets.size });
    }
    case 'POST /__control/book': {
      // A booking as the voice-assistant channel makes one: stored, then announced.
      const day = localDate(weekdaysFrom(new Date(Date.now() + 86400000), 1)[0]);
      const doctor = clinic.data.doctors[0] || {};
      const answer = clinic.handle('POST', '/api/appointments', { 'content-type': 'application/json' },
        Buffer.from(JSON.stringify({
          patientName: typeof input.patientName === 'string' ? input.patientName : 'Walk-in Caller',
          phoneNumber: typeof input.phoneNumber === 'string' ? input.phoneNumber : '+92 300 5550199',
          email: '', type: 'Dental Consultation', date: day, time: '12:00 PM', status: 'Scheduled',
          doctorName: doctor.name || 'Auto', doctorId: doctor._id || '', summary: 'Booked by phone assistant',
        })));
      if (answer.status !== 201) return sendJson(res, answer.status, answer.body);
      io.emit('new_appointment', answer.body);
      return sendJson(res, 200, { appointment: answer.body, clients: io.of('/').sockets.size });
    }
    case 'GET /__control/clients':
      return sendJson(res, 200, { clients: io.of('/').sockets.size, connections: connectionsEver, pongs });
    case 'POST /__control/disconnect':
      if (input.mode === 'server') {
        io.disconnectSockets(false); // as socket.disconnect() in a real server: the client closes
      } else if (input.mode === 'transport') {
        for (const socket of io.of('/').sockets.values()) dropTransport(socket);
      } else {
        return sendJson(res, 400, { error: 'mode must be "server" or "transport"' });
      }
      return sendJson(res, 200, { ok: true });
    case 'POST /__control/refuse':
      refusing = input.refuse === true;
      return sendJson(res, 200, { ok: true });
    default:
      return sendJson(res, 404, { error: 'Not found' });
  }
}

// Cuts the connection under a socket without a close handshake, as a network
// failure would, so the client's reconnection is exercised.
function dropTransport(socket) {
  const transport = socket.conn.transport;
  if (transport && transport.socket && typeof transport.socket.terminate === 'function') {
    transport.socket.terminate(); // websocket
  } else if (socket.request && socket.request.socket) {
    socket.request.socket.destroy(); // polling: the request that opened it
    socket.conn.close();
  } else {
    socket.conn.close();
  }
}

function onRequest(req, res) {
  const chunks = [];
  req.on('data', (chunk) => chunks.push(chunk));
  req.on('end', () => {
    const raw = Buffer.concat(chunks);
    const { path } = splitUrl(req.url);
    if (path === '/__control' || path.startsWith('/__control/')) {
      return handleControl(req, res, path, raw.toString('utf8'));
    }
    // A test's marker: proves by its answer that what the client sent before has arrived.
    if (path === '/api/__barrier') return sendJson(res, 200, { ok: true });
    const headers = {};
    for (const [name, value] of Object.entries(req.headers)) {
      headers[name.toLowerCase()] = Array.isArray(value) ? value.join(', ') : String(value);
    }
    // latin1 maps every byte to one character, so the exact bytes can be recovered.
    sequence += 1;
    recorded.push({ seq: sequence, method: req.method, path: req.url, headers, body: raw.toString('latin1') });

    const scripted = takeScript(req.method, path);
    if (scripted) return answerScripted(res, scripted);

    const answer = clinic.handle(req.method, path, headers, raw);
    sendJson(res, answer.status, answer.body);
  });
  req.on('error', () => res.destroy());
}

const server = options.tlsCert
  ? https.createServer({ cert: fs.readFileSync(options.tlsCert), key: fs.readFileSync(options.tlsKey) }, onRequest)
  : http.createServer(onRequest);

// The driver keeps its control connection open between calls.
server.keepAliveTimeout = 120000;
server.headersTimeout = 121000;

const io = new Server(server, {
  path: '/socket.io/',
  pingInterval: options.pingInterval,
  pingTimeout: options.pingTimeout,
  serveClient: false,
});

io.use((socket, next) => {
  if (refusing) next(new Error('Connection refused'));
  else next();
});

io.on('connection', (socket) => {
  connectionsEver += 1;
  sequence += 1;
  const { auth, headers, query, url } = socket.handshake;
  connectionLog.push({ seq: sequence, auth, headers, query, url });
  socket.conn.on('heartbeat', () => {
    pongs += 1;
  });
});

server.on('error', (error) => {
  process.stderr.write(`fake backend: ${error.message}\n`);
  process.exit(1);
});

// The control endpoints on a socket file too: a path reaches them from outside
// the network namespace the local run keeps the backend in.
function listenForControl(path, ready) {
  if (!path) return ready();
  try { fs.unlinkSync(path); } catch (e) { /* none there */ }
  const control = http.createServer((req, res) => {
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('end', () => handleControl(req, res, splitUrl(req.url).path, Buffer.concat(chunks).toString('utf8')));
  });
  control.on('error', (error) => {
    process.stderr.write(`fake backend control: ${error.message}\n`);
    process.exit(1);
  });
  control.listen(path, () => {
    fs.chmodSync(path, 0o600);
    ready();
  });
}

server.listen({ port: options.port, host: '127.0.0.1' }, () => {
  listenForControl(options.controlSocket, () => {
    process.stdout.write(JSON.stringify({ port: server.address().port }) + '\n');
  });
});

// The test process may die without stopping us; don't outlive it (a dead
// parent's children are handed to another process).
const parentPid = process.ppid;
setInterval(() => {
  if (process.ppid !== parentPid) process.exit(0);
}, 500).unref();
for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => process.exit(0));
