#!/bin/sh
# Runs the command in a network namespace of its own that has nothing but loopback, set up to carry
# broadcasts and the multicast group from 127.0.0.1: tests of discovery never reach a real network.
exec unshare --user --map-root-user --net sh -c '
  ip link set lo up && ip link set lo multicast on &&
  ip route add 224.0.0.0/4 dev lo src 127.0.0.1 && ip route add 255.255.255.255 dev lo src 127.0.0.1 &&
  exec "$@"' isolated "$@"
