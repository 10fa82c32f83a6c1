#!/usr/bin/env bash
# Load figures of lirn-backend on loopback, against a throw-away backend with the real password
# cost (600,000 PBKDF2 iterations) and the real sign-in throttle (one minute):
#   1. another user's REST latency while one client loops on wrong passwords;
#   2. how long a new client waits while 1,100 idle connections are open;
#   3. the backend's peak memory for a 16 MB upsert.
# Needs a built lirn-backend (LIRN_RELEASE_BUILD_DIR, default build-release/), curl and openssl.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${LIRN_RELEASE_BUILD_DIR:-build-release}/backend/lirn-backend
[ -x "$bin" ] || { echo "backend_load: build lirn-backend first" >&2; exit 1; }
state=$(mktemp -d /tmp/lirn-load.XXXXXX)
attacker=""
cleanup() {
    [ -n "$attacker" ] && kill "$attacker" 2>/dev/null
    scripts/backend fixture-cleanup "$state" >/dev/null 2>&1 || true
    rm -rf "$state"
}
trap cleanup EXIT
scripts/backend fixture-setup "$state" "$bin" --password-iterations 600000 --signin-throttle-seconds 60 >/dev/null
env_value() { sed -n "s/^$1=//p" "$state/backend.env"; }
url=$(env_value LIRN_BACKEND_URL)
key=$(env_value LIRN_BACKEND_KEY)
pid=$(cat "$(env_value LIRN_BACKEND_DATA)/lirn-backend.pid")

b64url() { basenc --base64url | tr -d '=\n'; }

# Signs in (creating the account) through the web page and the code exchange; prints the session JSON.
sign_in() {
    local email=$1 password=$2 verifier challenge location code
    verifier=$(head -c 32 /dev/urandom | b64url)
    challenge=$(printf %s "$verifier" | openssl dgst -sha256 -binary | b64url)
    location=$(curl -s -o /dev/null -w '%{redirect_url}' \
        --data-urlencode "redirect_to=$url/auth/callback/desktop" --data-urlencode "code_challenge=$challenge" \
        --data-urlencode "code_challenge_method=S256" --data-urlencode "email=$email" \
        --data-urlencode "password=$password" "$url/signin")
    code=${location##*code=}
    curl -s -H "apikey: $key" -H 'Content-Type: application/json' \
        --data "{\"auth_code\":\"$code\",\"code_verifier\":\"$verifier\"}" "$url/auth/v1/token?grant_type=pkce"
}
json_field() { sed -n "s/.*\"$1\":\"\([^\"]*\)\".*/\1/p"; }

session=$(sign_in reader@load.test "reader password")
token=$(printf %s "$session" | json_field access_token)
user_id=$(printf %s "$session" | sed -n 's/.*"user":{[^}]*"id":"\([^"]*\)".*/\1/p')
sign_in victim@load.test "victim password" >/dev/null

# Median and 95th percentile in milliseconds of N GETs of one row.
rest_latency() {
    local n=$1
    for _ in $(seq "$n"); do
        curl -s -o /dev/null -w '%{time_total}\n' -H "apikey: $key" -H "Authorization: Bearer $token" \
            "$url/rest/v1/tasks?select=id&limit=1"
    done | sort -n | awk '{ t[NR] = $1 * 1000 } END { printf "median %.1f ms, p95 %.1f ms", t[int(NR / 2) + 1], t[int(NR * 0.95)] }'
}

echo "== REST latency of another user (200 GETs)"
echo "alone:                          $(rest_latency 200)"
(
    while :; do
        curl -s -o /dev/null -w '%{http_code}\n' --data-urlencode "redirect_to=$url/auth/callback/desktop" \
            --data-urlencode "code_challenge=$(printf '%043d' 0)" --data-urlencode "code_challenge_method=S256" \
            --data-urlencode "email=victim@load.test" --data-urlencode "password=wrong" "$url/signin"
    done >"$state/attacker.log"
) &
attacker=$!
sleep 1
echo "while a client loops on wrong passwords: $(rest_latency 200)"
kill "$attacker" 2>/dev/null
wait "$attacker" 2>/dev/null || true
attacker=""
echo "the loop's answers: $(sort "$state/attacker.log" | uniq -c | awk '{ printf "%s×%s ", $1, $2 }')"

echo "== A new client while 1,100 idle connections are open"
ulimit -n "$(ulimit -Hn)"
port=${url##*:}
fds=()
for _ in $(seq 1100); do
    exec {fd}<>"/dev/tcp/127.0.0.1/$port"
    fds+=("$fd")
done
echo "served in $(curl -s -o /dev/null -w '%{time_total}' "$url/signin" | awk '{ printf "%.0f ms", $1 * 1000 }')" \
    "(status $(curl -s -o /dev/null -w '%{http_code}' "$url/signin"))," \
    "backend CPU $(ps -o %cpu= -p "$pid" | tr -d ' ')%, $(ls /proc/"$pid"/fd | wc -l) descriptors open"
sleep 7
echo "after 7 s: $(ls /proc/"$pid"/fd | wc -l) descriptors open in the backend (idle ones closed)"
for fd in "${fds[@]}"; do exec {fd}>&-; done

echo "== Peak memory for a 16 MB upsert"
body=$state/upsert.json
awk -v user="$user_id" 'BEGIN {
    printf "["
    for (i = 0; size < 16000000; i++) {
        row = sprintf("%s{\"id\":\"%08x-0000-4000-8000-%012x\",\"title\":\"Load test task %d with a title of some length\",\"is_completed\":0,\"priority\":\"medium\",\"due_date\":null,\"project_tag\":null,\"created_at\":\"2025-03-01T08:00:00.000Z\",\"updated_at\":\"2025-03-01T08:00:00.000Z\",\"deleted_at\":null,\"goal_id\":null,\"focus_session_id\":null,\"sort_order\":%d,\"user_id\":\"%s\"}", i ? "," : "", i, i, i, i, toupper(user))
        printf "%s", row
        size += length(row)
    }
    printf "]"
}' >"$body"
size=$(stat -c %s "$body")
echo 5 >"/proc/$pid/clear_refs" # resets the peak to the current size
before=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
status=$(curl -s -o /dev/null -w '%{http_code}' -H "apikey: $key" -H "Authorization: Bearer $token" \
    -H 'Content-Type: application/json' -H 'Prefer: resolution=merge-duplicates,return=minimal' \
    --data-binary @"$body" "$url/rest/v1/tasks?on_conflict=id")
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
awk -v size="$size" -v before="$before" -v peak="$peak" -v status="$status" 'BEGIN {
    printf "body %.1f MB (status %s): resident %.1f MB before, peak %.1f MB, growth %.1f MB = %.2f × the body\n",
        size / 1e6, status, before / 1024, peak / 1024, (peak - before) * 1024 / 1e6, (peak - before) * 1024 / size
}'
