# A shown plan for the acceptance scripts that drive the map over one (sourced, not run).
# Feature 17's polygon (id 1, 20 x 14 m) lies in the middle of a georeferenced plan of the
# excavation "Westhang" (AsgID 3, EPSG 25832); "Quellen" takes the plan in as a user does,
# ticks "Ausdrucken" (the map shows only the pictures of sources so marked) and saves, then
# the map is opened, centred on the polygon and zoomed in until it draws pictures.
#   plan_polygon   SQL of the polygon and its four vertices (a feature's outline belongs
#                  to its excavation: ShapeFndStID = AsgID)
#   plan_file <data folder> [work folder]  the plan, a GeoTIFF of 400 x 300 pixels of 0.2 m
#                  with its world file, red at its top and blue at its foot, in <data>/Quellen
#   plan_script <data folder>  the dialog script lines the set-up answers (the file dialog,
#                  the offer to the map, the coordinate of the centre)
#   plan_steps     the xdotool steps, from the main window's tool bar to the zoomed map, for
#                  the main window of 1280 x 900 pixels without a frame; the polygon then
#                  fills the map's middle, about 590 x 410 pixels round (638, 453)
plan_polygon="INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, ShapeArt, ShapeColor,
                          MinX, MinY, MaxX, MaxY, CentroidX, CentroidY, Area, ShapeEPSG)
        VALUES (1, 3, 17, 1, 5, 255, 500030, 5600023, 500050, 5600037, 500040, 5600030,
                280, 25832);
    INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, ShapeKoordY, ShapeKoordZ)
        VALUES (1, 1, 500030, 5600023, 0), (1, 2, 500050, 5600023, 0),
               (1, 3, 500050, 5600037, 0), (1, 4, 500030, 5600037, 0);"
plan_file() {
    local png="${2:-$1}/plan.png"
    mkdir -p "$1/Quellen"
    convert -size 400x300 gradient:red-blue "$png"
    gdal_translate -q -of GTiff -a_srs EPSG:25832 -a_ullr 500000 5600060 500080 5600000 \
        -co TFW=YES "$png" "$1/Quellen/plan_geo.tif"
    rm -f "$1/Quellen/plan_geo.tif.aux.xml"
}
plan_script() {
    printf '%s\n' "files: $1/Quellen|plan_geo.tif" "msgbox: Ja" "input: 500040,5600030"
}
# "Quellen", the category and Enter store the source and take the plan into the map; a new
# source is not marked "Ausdrucken", so it is ticked and saved. The map centred on the
# polygon by a double click (it asks for the coordinate) and zoomed in eighteen times: the
# map draws pictures only below 0.05 m a pixel, and 50 m / 1.5^18 is 0.034 m (the plan 2370
# pixels wide).
plan_steps=("mousemove 645 33 click 1" "sleep 3" "mousemove 580 122 click 1" "key Down Return"
            "sleep 4" "mousemove 822 753 click 1" "mousemove 301 815 click 1" "shot:plan-source"
            "sleep 2" "mousemove 809 33 click 1" "sleep 4" "mousemove 210 63 click 1"
            "mousemove 638 453 click --repeat 2 --delay 80 1" "sleep 2")
for _ in $(seq 18); do plan_steps+=("mousemove 935 816 click 1"); done
plan_steps+=("sleep 3")
# plan_check <name> <work folder>: the set-up of run <name> worked: its source is marked
# "Ausdrucken" in <work>/data, the plan was offered to the map, and <work>/<name>-map.png
# shows it beside the polygon (above redder, below bluer; the empty map is one colour).
# Prints what failed and returns 1.
plan_check() {
    local work="$2"
    channel() { convert "$work/$1-map.png" -format "%[fx:int(255*p{$2,$3}.$4)]" info:; }
    [ "$(sqlite3 "$work/data/Kelvasa.mdb" "SELECT PrintIt FROM tbQuelle WHERE Name = 'plan_geo.tif'")" = 1 ] \
        || { echo "$1: the source of the plan is not marked \"Ausdrucken\""; return 1; }
    grep -q '"text":"Das Bild ist georeferenziert.' "$work/$1.jsonl" \
        || { echo "$1: the plan was not offered to the map"; return 1; }
    [ "$(channel "$1" 138 200 r)" -gt "$(channel "$1" 138 700 r)" ] \
        && [ "$(channel "$1" 138 200 b)" -lt "$(channel "$1" 138 700 b)" ] \
        || { echo "$1: the plan is not drawn on the map ($1-map.png)"; return 1; }
}
# plan_menu_check <transcript>: the last pop-up menu shown is the geometry's.
plan_menu_check() {
    grep -q '"kind":"menu"' "$1" || { echo "no pop-up menu was shown"; return 1; }
    grep '"kind":"menu"' "$1" | tail -1 | grep -q 'mnuPopUpDeleteShape' \
        || { echo "the right click gave another menu: $(grep '"kind":"menu"' "$1" | tail -1)"; return 1; }
}
