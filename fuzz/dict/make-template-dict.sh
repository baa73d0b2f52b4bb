#!/usr/bin/env bash
# Writes template.dict beside this script from the sources: the template format's keys, every
# registered component type and every field name a component reads. Run it after adding types.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
quote() { sed 's/^"\(.*\)"$/"\\"\1\\""/'; }
{
  echo "# Words of the template format: JSON punctuation, the document's keys, the registered component"
  echo "# types and the field names they read, so that mutations make documents that get past the parser."
  echo "# Made by make-template-dict.sh."
  printf '%s\n' '"{"' '"}"' '"["' '"]"' '":"' '","' '"true"' '"false"' '"null"' '"-1"' '"0"' '"1.5"' '"1e39"' \
    '"\""' '"\\u0000"'
  for word in objects components children fields type id name tag layer active position rotation scale \
      object component resource; do
    printf '"\\"%s\\""\n' "$word"
  done
  grep -rhoE 'Register(GameType)?<[^>]+>\("[A-Za-z0-9_]+"\)' "$root/engine" "$root/game" |
    grep -oE '"[A-Za-z0-9_]+"' | sort -u | quote
  grep -rhoE 'Read\("[A-Za-z0-9_]+"' "$root/engine" "$root/game" | grep -oE '"[A-Za-z0-9_]+"' | sort -u | quote
} > "$(dirname "$0")/template.dict"
