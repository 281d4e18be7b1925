#!/usr/bin/env bash
# A private RabbitMQ node for the terminal link's tests, kept in one folder: free loopback ports,
# its own epmd, a test CA and server certificate, user "till". start writes the ports to
# <folder>/env; restart drops every connection and the non-durable queues; stop ends the node.
#   rabbitmq_fixture.sh start|restart|stop <folder>
set -euo pipefail

action=${1:?start, restart or stop}
dir=${2:?folder}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
server=/usr/lib/rabbitmq/bin/rabbitmq-server
ctl=/usr/lib/rabbitmq/bin/rabbitmqctl

# Everything the node and its tools read comes from the folder, never from the system's own.
node_env() {
  # shellcheck disable=SC1091
  . "$dir/env"
  export HOME="$dir/home"
  export RABBITMQ_NODENAME="$NODE" RABBITMQ_MNESIA_BASE="$dir/mnesia" RABBITMQ_LOG_BASE="$dir/log"
  export RABBITMQ_CONFIG_FILE="$dir/rabbitmq.conf" RABBITMQ_ENABLED_PLUGINS_FILE="$dir/enabled_plugins"
  export RABBITMQ_PID_FILE="$dir/node.pid" RABBITMQ_CONF_ENV_FILE="$dir/rabbitmq-env.conf"
  export RABBITMQ_ADVANCED_CONFIG_FILE="$dir/advanced.config"
  export RABBITMQ_DIST_PORT="$DIST_PORT" ERL_EPMD_PORT="$EPMD_PORT" ERL_EPMD_ADDRESS=127.0.0.1
  export RABBITMQ_SERVER_ADDITIONAL_ERL_ARGS="-kernel inet_dist_use_interface {127,0,0,1}"
}

# Four distinct free loopback ports, held open together so that none is handed out twice.
free_ports() {
  python3 - <<'EOF'
import socket
held = []
for _ in range(4):
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    held.append(s)
print(" ".join(str(s.getsockname()[1]) for s in held))
EOF
}

make_certificates() {
  local c="$dir/certs"
  mkdir -p "$c"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Palvik test CA" \
    -keyout "$c/ca.key" -out "$c/ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
    -keyout "$c/server.key" -out "$c/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n' >"$c/server.ext"
  openssl x509 -req -in "$c/server.csr" -CA "$c/ca.pem" -CAkey "$c/ca.key" -CAcreateserial -days 2 \
    -extfile "$c/server.ext" -out "$c/server.pem" 2>/dev/null
  chmod 644 "$c"/*
}

stop_node() {
  [ -f "$dir/env" ] || return 0
  node_env
  if [ -f "$RABBITMQ_PID_FILE" ]; then
    timeout 30 "$ctl" stop "$RABBITMQ_PID_FILE" >/dev/null 2>&1 || true
    local pid
    pid=$(cat "$RABBITMQ_PID_FILE" 2>/dev/null || true)
    # A node that did not answer is ended by its process id, never by name.
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      sleep 1
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$RABBITMQ_PID_FILE"
  fi
  epmd -port "$EPMD_PORT" -kill >/dev/null 2>&1 || true
}

case "$action" in
start)
  [ -x "$server" ] || { echo "rabbitmq_fixture: $server is missing (bash scripts/setup)" >&2; exit 1; }
  # Only a folder of its own is emptied: a new one, or one that an earlier start wrote.
  if [ -n "$(ls -A "$dir")" ] && [ ! -f "$dir/env" ]; then
    echo "rabbitmq_fixture: $dir holds other files; give it a folder of its own" >&2
    exit 2
  fi
  # A node left by an earlier run of this folder goes first.
  stop_node
  rm -rf "${dir:?}"/*
  read -r amqp amqps dist epmd_port <<<"$(free_ports)"
  make_certificates
  cat >"$dir/env" <<EOF
AMQP_PORT=$amqp
AMQPS_PORT=$amqps
DIST_PORT=$dist
EPMD_PORT=$epmd_port
NODE=palvik-test-$$-$amqp@localhost
CA_FILE=$dir/certs/ca.pem
FIXTURE_DIR=$dir
EOF
  mkdir -p "$dir/home" "$dir/mnesia" "$dir/log"
  cat >"$dir/rabbitmq.conf" <<EOF
listeners.tcp.1 = 127.0.0.1:$amqp
listeners.ssl.1 = 127.0.0.1:$amqps
ssl_options.cacertfile = $dir/certs/ca.pem
ssl_options.certfile = $dir/certs/server.pem
ssl_options.keyfile = $dir/certs/server.key
ssl_options.verify = verify_none
ssl_options.fail_if_no_peer_cert = false
default_user = till
default_pass = s3cret:p@ss
loopback_users = none
log.console = false
log.file.level = warning
EOF
  echo '[].' >"$dir/enabled_plugins"
  echo '[].' >"$dir/advanced.config"
  : >"$dir/rabbitmq-env.conf"
  node_env
  setsid "$server" >"$dir/server.out" 2>&1 </dev/null &
  if ! timeout 60 "$ctl" wait "$RABBITMQ_PID_FILE" --timeout 60 >"$dir/wait.out" 2>&1; then
    echo "rabbitmq_fixture: the node did not start; see $dir/server.out and $dir/log" >&2
    cat "$dir/wait.out" "$dir/server.out" >&2 || true
    stop_node
    exit 1
  fi
  ;;
restart)
  node_env
  timeout 60 "$ctl" stop_app >/dev/null
  timeout 60 "$ctl" start_app >/dev/null
  ;;
stop)
  stop_node
  ;;
*)
  echo "rabbitmq_fixture: unknown action $action" >&2
  exit 2
  ;;
esac
