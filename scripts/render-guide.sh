#!/usr/bin/env bash
# Renders a Markdown document (the user guide) as one HTML page for readers without a Markdown
# viewer: GitHub's Markdown (tables, autolinks) by cmark-gfm, each heading given the id GitHub
# gives it, so that the document's own #links work; links and pictures stay relative.
# Usage: scripts/render-guide.sh IN.md OUT.html
set -euo pipefail
in=$1 out=$2
mkdir -p "$(dirname "$out")"
command -v cmark-gfm >/dev/null || { echo "render-guide: cmark-gfm is missing (apt-get install cmark-gfm)" >&2; exit 1; }
title=$(sed -n 's/^# //p' "$in" | head -n 1)
body=$(cmark-gfm --extension table --extension autolink "$in" |
  # GitHub's heading ids: the text without tags, lower case, only letters, digits, blanks,
  # hyphens and underscores kept, each blank a hyphen; a repeated id gets -1, -2, ...
  awk '
    match($0, /^<h[1-6]>.*<\/h[1-6]>$/) {
      level = substr($0, 3, 1)
      text = $0
      sub(/^<h[1-6]>/, "", text); sub(/<\/h[1-6]>$/, "", text)
      id = text
      gsub(/<[^>]*>/, "", id); gsub(/&[a-z]+;|&#[0-9]+;/, "", id)
      id = tolower(id); gsub(/[^a-z0-9 _-]/, "", id); gsub(/ /, "-", id)
      if (id in seen) { seen[id]++; id = id "-" seen[id] } else seen[id] = 0
      print "<h" level " id=\"" id "\">" text "</h" level ">"
      next
    }
    { print }')
cat >"$out" <<HTML
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>$title</title>
<style>
body { font-family: Segoe UI, Helvetica, Arial, sans-serif; line-height: 1.45; max-width: 60em; margin: 1em auto; padding: 0 1em; color: #1f2328; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #d0d7de; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
th { background: #f6f8fa; }
code, pre { font-family: Consolas, Menlo, monospace; font-size: 0.92em; background: #f6f8fa; }
code { white-space: pre-wrap; padding: 0 0.2em; }
pre { padding: 0.7em; overflow-x: auto; }
pre code { padding: 0; }
img { max-width: 100%; }
</style>
</head>
<body>
$body
</body>
</html>
HTML
