#!/bin/sh
# `atelier` as the wasm build under node, for tests/scenarios/run.sh.
# node's own fetch would make emscripten's loader fetch the .wasm over the network.
exec node --no-experimental-fetch "${ATELIER_NODE_JS:?the wasm runner's atelier-node.js}" "$@"
