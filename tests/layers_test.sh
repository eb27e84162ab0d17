#!/bin/sh
# The layers as the table in docs/design.md states them, the one place they
# are stated. In each layer's folder:
#   - every #include of ours names a file from the source root, of the
#     layer's own folder or of a layer the table lets it use;
#   - its CMakeLists.txt makes the layer's library, links only the libraries
#     of those layers, and lists every header of the folder, so that the
#     build compiles each one alone.
# Each failure names the file and line, what it includes or links, and the
# rule it breaks.
#   layers_test.sh SOURCE_ROOT
set -eu
cd "$1"
design=docs/design.md

# the table's layers: the rows whose first cell is a folder
folders=$(sed -n 's/^| *`\([a-z_/]*\/\)` *|.*/\1/p' "$design")
[ -n "$folders" ] || { echo "$design: no table of layers (rows of | \`folder/\` | library | may use |)" >&2; exit 1; }
# shellcheck disable=SC2086
files=$(find $folders \( -name '*.h' -o -name '*.cpp' -o -name CMakeLists.txt \) -type f | sort -u)

# shellcheck disable=SC2086
awk -v design="$design" '
function fail(where, what) {
  print where ": " what
  failures++
}
# The layer a path is in: the longest folder of the table it starts with.
function layer_of(path,    f, best) {
  best = ""
  for (f in uses)
    if (index(path, f) == 1 && length(f) > length(best)) best = f
  return best
}
function allowed(from, to) { return from == to || index(" " uses[from] " ", " " to " ") > 0 }
function exists(path,    line, r) {
  r = (getline line < path)
  close(path)
  return r >= 0
}
# A path without its . and .. steps.
function normal(path,    n, step, i, out, kept) {
  n = split(path, step, "/")
  kept = 0
  for (i = 1; i <= n; i++) {
    if (step[i] == "." || step[i] == "") continue
    if (step[i] == ".." && kept > 0 && out[kept] != "..") kept--
    else out[++kept] = step[i]
  }
  path = ""
  for (i = 1; i <= kept; i++) path = path (i > 1 ? "/" : "") out[i]
  return path
}
function may_use(layer) { return uses[layer] == "" ? "nothing of ours" : uses[layer] }

FILENAME == design {
  if ($0 !~ /^\| *`[a-z_\/]*\/` *\|/) next
  split($0, cell, "|")
  folder = cell[2]
  gsub(/[ `]/, "", folder)
  library[folder] = match(cell[3], /`[^`]*`/) ? substr(cell[3], RSTART + 1, RLENGTH - 2) : ""
  list = ""
  rest = cell[4]
  while (match(rest, /`[a-z_\/]*\/`/)) {
    list = list (list == "" ? "" : " ") substr(rest, RSTART + 1, RLENGTH - 2)
    rest = substr(rest, RSTART + RLENGTH)
  }
  uses[folder] = list
  next
}

FNR == 1 {
  here = layer_of(FILENAME)
  dir = FILENAME
  sub(/[^\/]*$/, "", dir)
  name = substr(FILENAME, length(dir) + 1)
  in_links = 0
  if (name ~ /\.h$/) headers[FILENAME] = here
  if (name == "CMakeLists.txt") lists[here] = FILENAME
}

# An #include, of ours with quotes; one with angle brackets that names a
# layer is ours too, written as if it were not.
name != "CMakeLists.txt" && /^[ \t]*#[ \t]*include[ \t]*["<]/ {
  line = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
  quoted = substr(line, 1, 1) == "\""
  path = substr(line, 2)
  sub(/[">].*/, "", path)
  where = FILENAME ":" FNR
  if (!quoted) {
    if (layer_of(path) != "") fail(where, "#include <" path ">: ours are included with quotes, from the source root")
    next
  }
  # the file the compiler would take: beside the including one, else from the root
  file = exists(dir path) ? normal(dir path) : normal(path)
  if (!exists(file)) {
    fail(where, "#include \"" path "\": no such file from the source root")
    next
  }
  if (file != path) fail(where, "#include \"" path "\": write it from the source root, as \"" file "\"")
  to = layer_of(file)
  if (to == "") fail(where, "#include \"" file "\": not in a layer, and " here " may use " may_use(here))
  else if (!allowed(here, to)) fail(where, "#include \"" file "\" (" to "): " here " may use " may_use(here))
  next
}

# The folder CMakeLists.txt: the words in it, its library, its links.
name == "CMakeLists.txt" {
  text = $0
  sub(/#.*/, "", text)
  gsub(/[()]/, " & ", text)
  n = split(text, word, /[ \t]+/)
  for (i = 1; i <= n; i++) {
    if (word[i] == "") continue
    listed[here, word[i]] = 1
    if (word[i] == ")") { in_links = 0; expect = ""; continue }
    if (word[i] == "(") continue
    if (expect == "layer") {
      if (word[i] != library[here])
        fail(FILENAME ":" FNR, "layer(" word[i] "): " here "'"'"'s library is " (library[here] == "" ? "none" : library[here]))
      expect = ""
    } else if (expect == "target") {
      in_links = 1
      expect = ""
    } else if (in_links) {
      for (f in library)
        if (library[f] == word[i] && !allowed(here, f))
          fail(FILENAME ":" FNR, "links " word[i] " (" f "): " here " may use " may_use(here))
    } else if (word[i] == "layer") {
      expect = "layer"
    } else if (word[i] == "target_link_libraries") {
      expect = "target"
    }
  }
}

END {
  for (h in headers) {
    l = headers[h]
    if (!(l in lists)) { fail(h, "no " l "CMakeLists.txt lists it"); continue }
    if (!((l, substr(h, length(l) + 1)) in listed))
      fail(h, "not in " lists[l] ": each header is listed there, and compiled alone")
  }
  for (f in uses) {
    if (library[f] != "" && !(f in lists)) fail(design, f " has no CMakeLists.txt to make its library " library[f])
    split(uses[f], used, " ")
    for (u in used)
      if (!(used[u] in uses)) fail(design, f " may use " used[u] ", which is no layer of the table")
  }
  if (failures) {
    print failures " broken rule(s) of the layers in " design
    exit 1
  }
}
' "$design" $files
echo "The layers hold: $(echo "$files" | wc -l) files in $(echo "$folders" | wc -w) layers, as $design states them"
