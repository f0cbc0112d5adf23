#!/usr/bin/env bash
# The phone's shell and the native side name the same things: the activity's class path, its
# two methods with their JNI signatures (as Classes/services/jniTest.h gives them), and the native
# library the activity loads. A rename on one side only would build and fail on the phone.
# Usage: android_names.sh SOURCE_DIR
set -uo pipefail
src=${1:?source directory}
bridge=$src/Classes/services/jniTest.h
manifest=$src/android-app/app/src/main/AndroidManifest.xml
failed=0
fail() {
  echo "android_names: $*"
  failed=1
}
constant() {
  sed -n "s/.*$1 = \"\([^\"]*\)\".*/\1/p" "$bridge"
}
# The Java return type of a JNI signature without arguments; empty when it has arguments.
java_return() {
  local sig=$1
  [[ $sig == "()"* ]] || return
  local r=${sig#()}
  case $r in
    V) echo void ;;
    Z) echo boolean ;;
    I) echo int ;;
    J) echo long ;;
    F) echo float ;;
    D) echo double ;;
    L*\;) r=${r%;}; echo "${r##*/}" ;;
  esac
}
# method NAME SIGNATURE static|instance: the activity declares it, public, with that return.
method() {
  local name=$1 sig=$2 kind=$3 ret
  ret=$(java_return "$sig")
  if [[ -z $ret ]]; then
    fail "cannot check $name$sig (only methods without arguments are checked)"
    return
  fi
  local static='static[[:space:]]+'
  [[ $kind == instance ]] && static=''
  if ! grep -Eq "public[[:space:]]+${static}([a-z.]+\.)?${ret}[[:space:]]+${name}[[:space:]]*\([[:space:]]*\)" "$java"; then
    fail "$java declares no public ${kind} method \"$ret $name()\" for $name$sig"
  fi
}

class_path=$(constant kActivityClass)
[[ -n $class_path ]] || { echo "android_names: no kActivityClass in $bridge"; exit 1; }
java=$src/android-app/app/src/main/java/$class_path.java
dotted=${class_path//\//.}
if [[ ! -f $java ]]; then
  fail "no $java for the class path $class_path"
else
  package=${dotted%.*}
  grep -q "^package $package;" "$java" || fail "$java is not in the package $package"
  grep -Eq "public[[:space:]]+class[[:space:]]+${dotted##*.}[[:space:]]" "$java" || fail "$java declares no public class ${dotted##*.}"
  method "$(constant kGetInstanceMethod)" "$(constant kGetInstanceSignature)" static
  method "$(constant kExitMethod)" "$(constant kExitSignature)" instance
  grep -Eq 'return new String\[\] *\{[^}]*"main"' "$java" || fail "$java does not load the native library \"main\""
fi
grep -q "android:name=\"$dotted\"" "$manifest" || fail "$manifest has no activity $dotted"
grep -Eq 'add_library\(main SHARED' "$src/CMakeLists.txt" || fail "the Android build makes no shared library \"main\""
if ((failed)); then
  exit 1
fi
echo "android_names: $dotted with $(constant kGetInstanceMethod) and $(constant kExitMethod), in the manifest, loading libmain.so"
