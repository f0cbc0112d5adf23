#!/usr/bin/env bash
# The game must build for any host unchanged: no file under the game's tree may include an SDL
# header (<SDL.h>, <SDL2/...>, "SDL_mixer.h") or a header of the desktop host (a path into
# desktop/, or the name of a desktop header that is not the game's own or the engine's).
# Usage: game_includes.sh SOURCE_DIR [DIR]   (DIR defaults to SOURCE_DIR/Classes)
# Exits 1 and lists every such include as file:line when there is one.
set -uo pipefail
src=${1:?source directory}
dir=${2:-$src/Classes}
if [[ ! -d $dir || ! -d $src/desktop ]]; then
  echo "game_includes: no $dir or no $src/desktop" >&2
  exit 2
fi

declare -A desktop_headers
while IFS= read -r h; do
  desktop_headers[$(basename "$h")]=1
done < <(find "$src/desktop" -name '*.h' -o -name '*.hpp')

found=0
report() {
  echo "$1: includes $2 ($3)"
  found=1
}
while IFS= read -r file; do
  n=0
  while IFS= read -r line; do
    n=$((n + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
    name=${BASH_REMATCH[1]}
    base=${name##*/}
    if [[ $name == SDL2/* || $base == SDL.h || $base == SDL_*.h || $base == begin_code.h ]]; then
      report "$file:$n" "$name" "an SDL header"
    elif [[ $name == desktop/* || $name == */desktop/* ]]; then
      report "$file:$n" "$name" "the desktop host"
    elif [[ -n ${desktop_headers[$base]:-} && ! -f $(dirname "$file")/$name && ! -f $dir/$name &&
      ! -f $src/engine/include/$name ]]; then
      report "$file:$n" "$name" "a desktop host header"
    fi
  done < "$file"
done < <(find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) | sort)

if ((found)); then
  echo "game_includes: the game includes headers it must not (it would no longer port unchanged)"
  exit 1
fi
echo "game_includes: $(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) | wc -l) files, no SDL or desktop header"
