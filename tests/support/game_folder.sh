# Sourced first by the scripts that run the real binary, which take the
# binary and the source folder as their first two arguments: the script then
# runs in a fresh folder of its own, removed when it ends, and withData puts
# the main configuration and the game's data there.
binary=$1
source=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

withData() {
  cp "$source/KWEP.cfg" .
  ln -s "$source/data" data
}
