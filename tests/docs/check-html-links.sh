#!/usr/bin/env bash
# The links of an HTML page lead somewhere: every picture and every relative link names a file
# or folder that exists (relative to BASE, by default the page's folder), and every link to
# "#name" has an element with that id in the page. Usage: check-html-links.sh PAGE.html [BASE]
set -uo pipefail
page=$1
base=${2:-$(dirname "$page")}
[ -s "$page" ] || { echo "FAIL no page $page" >&2; exit 1; }
status=0
images=0 links=0 anchors=0
ids=$(grep -oE ' id="[^"]*"' "$page" | sed -E 's/^ id="(.*)"$/\1/')
while IFS= read -r attr; do
  [ -n "$attr" ] || continue
  kind=${attr%%=*} target=${attr#*=\"}; target=${target%\"}
  case $target in
    http://*|https://*|mailto:*) continue ;;
    \#*)
      anchors=$((anchors + 1))
      grep -qxF -- "${target#\#}" <<<"$ids" || { echo "FAIL $page: no element with the id of $target" >&2; status=1; } ;;
    *)
      [ "$kind" = src ] && images=$((images + 1)) || links=$((links + 1))
      file=${target%%#*}
      [ -e "$base/$file" ] || { echo "FAIL $page: $kind=\"$target\" names nothing under $base" >&2; status=1; } ;;
  esac
done < <(grep -oE '(href|src)="[^"]*"' "$page")
[ $images -gt 0 ] || { echo "FAIL $page shows no picture" >&2; status=1; }
[ $status -eq 0 ] && echo "html links: $images pictures, $links relative links, $anchors links within the page, all resolve"
exit $status
