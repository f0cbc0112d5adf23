# Pieces of play the scenario scripts share, each printing input-script lines. Sourced by the
# scripts (this folder is not globbed as a scenario).
#
# way_in: from a new install into the first battle as a player gets there: the logo's tutorial
# shortcut (eight back keys) and start, the day's sign-in, the gift, easy and map 1, level 1,
# the hub's FIGHT!.
#
#   way_in [until=gift|menu|hub] [logo=LINE] [menu=LINE] [hub=LINE]
#
# prints the script lines; until= ends at that point instead of in the battle, and logo=, menu=
# and hub= add a line (a shot, a tree) when the logo, the menu's level list or the hub shows.
way_in() {
  local -A at=()
  local until=battle arg
  for arg in "$@"; do
    case $arg in
      until=*) until=${arg#until=} ;;
      logo=* | menu=* | hub=*) at[${arg%%=*}]=${arg#*=} ;;
      *) echo "way_in: what is '$arg'?" >&2; return 2 ;;
    esac
  done
  echo "wait 10"
  for _ in 1 2 3 4 5 6 7 8; do echo "key back"; echo "wait 2"; done
  printf '%s\n' "tap 640 330" "wait 240"
  [[ -n ${at[logo]:-} ]] && echo "${at[logo]}"
  printf '%s\n' "tap 384 408" "wait 10" "tap 115 510" "wait 10" "tap 640 135" "wait 10"
  [[ $until == gift ]] && return 0
  printf '%s\n' "tap 1150 60" "wait 10" "tap 640 430" "wait 30"
  [[ -n ${at[menu]:-} ]] && echo "${at[menu]}"
  [[ $until == menu ]] && return 0
  printf '%s\n' "tap 640 330" "wait 30" "tap 512 390" "wait 40"
  [[ -n ${at[hub]:-} ]] && echo "${at[hub]}"
  [[ $until == hub ]] && return 0
  printf '%s\n' "tap 1145 93" "wait 90"
}

# The first battle's story tapped through (five taps).
story_through() {
  for _ in 1 2 3 4 5; do echo "tap 640 60"; echo "wait 20"; done
}

# A finger held on the road and swept ROUNDS times along three rows, STEP apart, then lifted.
sweep() {
  local rounds=$1 step=$2
  echo "down 640 400"
  for _ in $(seq 1 "$rounds"); do
    for y in 520 420 330; do
      for x in $(seq 240 "$step" 1040); do echo "move $x $y"; echo "wait 2"; done
    done
  done
  echo "up 640 400"
}
