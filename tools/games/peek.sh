#!/bin/sh
# Game listing plus the board before each turning point, for writing notes.
n=$1
node show.js $n
for l in $(node show.js $n | sed -n 's/^  TP \([0-9]*\.\(\.\.\)\{0,1\}\).*/\1/p'); do
  echo "-- before $l"; node board.js $n $l | sed -n '2,9p'
done
