#!/usr/bin/env bash
# The user guide's pictures are the ones the test suite takes: each file in docs/images has the
# size of the picture of the same name that this build's screenshot tests wrote. A window whose
# design changed makes a picture of another size, and the guide's copy is then out of date.
# Usage: check-images.sh DOC_IMAGES_DIR SCREENSHOTS_DIR
set -euo pipefail
docs=$1 shots=$2
status=0 count=0
for image in "$docs"/*.png; do
  [ -e "$image" ] || { echo "FAIL no pictures in $docs" >&2; exit 1; }
  name=$(basename "$image")
  count=$((count + 1))
  if [ ! -e "$shots/$name" ]; then
    echo "FAIL $name: the suite wrote no $shots/$name (run the screenshot tests first)" >&2
    status=1
    continue
  fi
  ours=$(identify -format '%wx%h' "$image") suite=$(identify -format '%wx%h' "$shots/$name")
  echo "$name: guide $ours, suite $suite"
  [ "$ours" = "$suite" ] || { echo "FAIL $name: out of date; refresh with: cp $shots/$name $docs/" >&2; status=1; }
done
[ $status -eq 0 ] && echo "images: $count pictures match the suite's"
exit $status
