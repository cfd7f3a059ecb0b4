#!/usr/bin/env bash
# Has the local clinic of tools/run.sh book an appointment and announce it, as
# its phone assistant would: the window shows the live notices and refreshes.
#
#   bash tools/announce_booking.sh ["Patient Name"]
set -euo pipefail
socket="$(ls -t "${TMPDIR:-/tmp}"/toravin-local-clinic.*/control.sock 2>/dev/null | head -n 1 || true)"
if [ -z "$socket" ]; then
  echo "announce_booking.sh: no local clinic is running (start it with: bash tools/run.sh)" >&2
  exit 1
fi
exec node -e '
  const [socketPath, name] = process.argv.slice(1);
  const body = JSON.stringify(name ? { patientName: name } : {});
  const req = require("http").request({ socketPath, path: "/__control/book", method: "POST",
    headers: { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(body) } }, (res) => {
    let text = "";
    res.on("data", (chunk) => (text += chunk));
    res.on("end", () => {
      if (res.statusCode !== 200) { console.error(text); process.exit(1); }
      const { appointment } = JSON.parse(text);
      console.log(`Booked ${appointment.patientName} on ${appointment.date} at ${appointment.time}`);
    });
  });
  req.on("error", (error) => { console.error(error.message); process.exit(1); });
  req.end(body);
' "$socket" "${1:-}"
