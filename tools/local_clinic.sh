#!/usr/bin/env bash
# Starts a build's bundle against a clinic of its own: the fake backend
# (tests/backend) seeded with a small practice, over TLS, answering for the
# build's backend host. Both run in private mount and network namespaces: the
# host name points at a loopback there, and a CA made for this run is trusted
# there only. Nothing outside changes and no port of the machine is taken.
# Closing the window stops the backend.
#
#   tools/local_clinic.sh BUILD_DIR [program arguments...]
#
# While it runs, `bash tools/announce_booking.sh` has the backend announce a
# booking, as its phone assistant would.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
shift
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
host="$(setting TORAVIN_BACKEND_HOST)"
accounts="$(setting TORAVIN_DEMO_ACCOUNTS)"
if [ "$(id -u)" -ne 0 ]; then
  echo "local_clinic.sh: needs root for its private namespaces (or use tools/run.sh --backend HOST)" >&2
  exit 1
fi
if [ -z "$host" ] || [ ! -x "$build/bundle/toravin_admin" ]; then
  echo "local_clinic.sh: no built bundle in $build" >&2
  exit 1
fi

run="$(mktemp -d "${TMPDIR:-/tmp}/toravin-local-clinic.XXXXXX")"
chmod 700 "$run"
trap 'rm -rf "$run"' EXIT

# The run's CA and the backend's certificate for the host name.
ssl() { openssl "$@" >/dev/null 2>&1; }
key=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
ssl req -x509 "${key[@]}" -keyout "$run/ca.key" -out "$run/ca.pem" -days 2 -subj "/CN=Toravin Local Clinic CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
ssl req "${key[@]}" -keyout "$run/server.key" -out "$run/server.csr" -subj "/CN=$host"
printf 'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n%s\n%s\n' \
  extendedKeyUsage=serverAuth "subjectAltName=DNS:$host" > "$run/server.ext"
ssl x509 -req -in "$run/server.csr" -CA "$run/ca.pem" -CAkey "$run/ca.key" -days 2 \
  -extfile "$run/server.ext" -out "$run/server.pem"
rm "$run/ca.key"

# The system's certificates plus the run's CA (in the bundle file and under
# its hash, where OpenSSL's directory lookup finds it); the system's hosts
# plus the backend's name.
cp -a /etc/ssl/certs "$run/certs"
cp "$run/ca.pem" "$run/certs/toravin-local-clinic-ca.pem"
hash="$(openssl x509 -hash -noout -in "$run/ca.pem")"
n=0
while [ -e "$run/certs/$hash.$n" ]; do n=$((n + 1)); done
ln -s toravin-local-clinic-ca.pem "$run/certs/$hash.$n"
{ echo; cat "$run/ca.pem"; } >> "$run/certs/ca-certificates.crt"
{ cat /etc/hosts; echo "127.0.0.1 $host"; } > "$run/hosts"

export TORAVIN_LOCAL_RUN="$run" TORAVIN_LOCAL_BUNDLE="$build/bundle" TORAVIN_LOCAL_ACCOUNTS="$accounts"
export TORAVIN_LOCAL_BACKEND="$here/tests/backend/server.js"
echo "Local clinic at https://$host (inside this run only). Sign in with a demo account of the sign-in screen."
echo "Announce a booking: bash tools/announce_booking.sh"
code=0
unshare --mount --net --fork -- /bin/bash -c '
  set -euo pipefail
  ip link set lo up
  mount --bind "$TORAVIN_LOCAL_RUN/certs" /etc/ssl/certs
  mount -o remount,bind,ro /etc/ssl/certs
  mount --bind "$TORAVIN_LOCAL_RUN/hosts" /etc/hosts
  node "$TORAVIN_LOCAL_BACKEND" --port 443 --tls-cert "$TORAVIN_LOCAL_RUN/server.pem" \
    --tls-key "$TORAVIN_LOCAL_RUN/server.key" --clinic demo --accounts "$TORAVIN_LOCAL_ACCOUNTS" \
    --control-socket "$TORAVIN_LOCAL_RUN/control.sock" > "$TORAVIN_LOCAL_RUN/backend.out" 2> "$TORAVIN_LOCAL_RUN/backend.log" &
  backend=$!
  trap "kill $backend 2>/dev/null || true" EXIT
  for _ in $(seq 200); do
    grep -q port "$TORAVIN_LOCAL_RUN/backend.out" 2>/dev/null && break
    kill -0 $backend 2>/dev/null || { cat "$TORAVIN_LOCAL_RUN/backend.log" >&2; exit 1; }
    sleep 0.05
  done
  unset TORAVIN_LOCAL_RUN TORAVIN_LOCAL_BUNDLE TORAVIN_LOCAL_ACCOUNTS TORAVIN_LOCAL_BACKEND
  "$0" "$@"
' "$build/bundle/toravin_admin" "$@" || code=$?
exit "$code"
