// sedimo_mkepsg <file>: writes the statement file that fills tbEPSG (the
// coordinate systems an excavation can name) from the PROJ database: every
// projected and geographic 2D EPSG system whose area of use touches Germany,
// plus the systems the program and the German offices rely on even where
// their area says otherwise. One INSERT per line, CR LF line ends, in the file
// database's dialect (the start-up sends each line through the SQL layer).
//
// The file is committed as data/TBEPSG.sql; the build only copies it. To
// regenerate after a PROJ update (needs libproj-dev and proj-data):
//   cmake --build <build> --target sedimo_mkepsg   (a target only where PROJ is found)
//   <build>/bin/sedimo_mkepsg data/TBEPSG.sql
#include <proj.h>
#include <proj_experimental.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Always listed: the fixed system of the program (31467), the German
// Gauss-Krueger and UTM systems with their easting-with-zone variants, the
// former East German systems, web maps and the geographic bases.
const int kRequired[] = {4326, 4258, 4314, 4746, 4178, 4179,
                         31466, 31467, 31468, 31469,
                         25831, 25832, 25833, 5650, 3044, 3045, 4647,
                         5676, 5677, 5678, 2397, 2398, 2399,
                         3857, 32631, 32632, 32633};

// Germany and a margin, in degrees (west, south, east, north).
constexpr double kWest = 5.8, kSouth = 47.2, kEast = 15.1, kNorth = 55.1;

struct Row
{
    int code = 0;
    std::string name, kind, wkt, proj4;
};

std::string quoted(const std::string &s)
{
    std::string out = "'";
    for (const char ch : s) {
        if (ch == '\'')
            out += "''";
        else
            out += ch;
    }
    return out + "'";
}

bool isPlainAscii(const std::string &s)
{
    return std::all_of(s.begin(), s.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return u >= 0x20 && u < 0x7f;
    });
}

// The proj4 text of a system: towards WGS 84 with the datum shift where
// PROJ knows one (the way map tools keep it), without "+type=crs".
std::string proj4Text(PJ_CONTEXT *ctx, PJ *crs)
{
    std::string text;
    if (PJ *bound = proj_crs_create_bound_crs_to_WGS84(ctx, crs, nullptr)) {
        if (const char *s = proj_as_proj_string(ctx, bound, PJ_PROJ_4, nullptr))
            text = s;
        proj_destroy(bound);
    }
    if (text.empty()) {
        if (const char *s = proj_as_proj_string(ctx, crs, PJ_PROJ_4, nullptr))
            text = s;
    }
    const std::string tail = " +type=crs";
    const auto pos = text.find(tail);
    if (pos != std::string::npos)
        text.erase(pos, tail.size());
    return text;
}

// The projection text as a shapefile's .prj holds it (ESRI WKT, one line);
// OGC WKT 1 where PROJ has no ESRI form of the system.
std::string wktText(PJ_CONTEXT *ctx, PJ *crs)
{
    const char *const options[] = {"MULTILINE=NO", nullptr};
    if (const char *s = proj_as_wkt(ctx, crs, PJ_WKT1_ESRI, options))
        return s;
    if (const char *s = proj_as_wkt(ctx, crs, PJ_WKT1_GDAL, options))
        return s;
    return {};
}

bool makeRow(PJ_CONTEXT *ctx, int code, Row &row)
{
    const std::string codeText = std::to_string(code);
    PJ *crs = proj_create_from_database(ctx, "EPSG", codeText.c_str(), PJ_CATEGORY_CRS, 0,
                                        nullptr);
    if (!crs) {
        std::fprintf(stderr, "sedimo_mkepsg: EPSG:%d fehlt in der PROJ-Datenbank\n", code);
        return false;
    }
    const PJ_TYPE type = proj_get_type(crs);
    row.code = code;
    row.kind = type == PJ_TYPE_PROJECTED_CRS ? "projected" : "geographic";
    if (type != PJ_TYPE_PROJECTED_CRS && type != PJ_TYPE_GEOGRAPHIC_2D_CRS) {
        std::fprintf(stderr, "sedimo_mkepsg: EPSG:%d ist weder projiziert noch geographisch\n",
                     code);
        proj_destroy(crs);
        return false;
    }
    row.name = proj_get_name(crs) ? proj_get_name(crs) : "";
    row.wkt = wktText(ctx, crs);
    row.proj4 = proj4Text(ctx, crs);
    proj_destroy(crs);
    for (const std::string *s : {&row.name, &row.wkt, &row.proj4}) {
        if (!isPlainAscii(*s)) {
            std::fprintf(stderr, "sedimo_mkepsg: EPSG:%d hat Zeichen ausserhalb ASCII\n", code);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: sedimo_mkepsg <Datei>\n");
        return 2;
    }
    PJ_CONTEXT *ctx = proj_context_create();
    std::set<int> codes(std::begin(kRequired), std::end(kRequired));

    PROJ_CRS_LIST_PARAMETERS *params = proj_get_crs_list_parameters_create();
    const PJ_TYPE types[] = {PJ_TYPE_PROJECTED_CRS, PJ_TYPE_GEOGRAPHIC_2D_CRS};
    params->types = types;
    params->typesCount = 2;
    params->bbox_valid = 1;
    params->west_lon_degree = kWest;
    params->south_lat_degree = kSouth;
    params->east_lon_degree = kEast;
    params->north_lat_degree = kNorth;
    params->crs_area_of_use_contains_bbox = 0; // touching the box is enough
    params->allow_deprecated = 0;
    int count = 0;
    PROJ_CRS_INFO **list = proj_get_crs_info_list_from_database(ctx, "EPSG", params, &count);
    if (!list) {
        std::fprintf(stderr, "sedimo_mkepsg: PROJ-Datenbank nicht lesbar (PROJ_DATA?)\n");
        return 1;
    }
    for (int i = 0; i < count; ++i)
        codes.insert(std::atoi(list[i]->code));
    proj_crs_info_list_destroy(list);
    proj_get_crs_list_parameters_destroy(params);

    std::vector<Row> rows;
    for (const int code : codes) {
        Row row;
        if (!makeRow(ctx, code, row))
            return 1;
        if (row.wkt.empty() || row.proj4.empty()) {
            // Such a system could neither be written to a .prj nor drawn.
            const bool required = std::find(std::begin(kRequired), std::end(kRequired), code)
                                  != std::end(kRequired);
            std::fprintf(stderr, "sedimo_mkepsg: EPSG:%d ohne %s%s\n", code,
                         row.wkt.empty() ? "WKT" : "proj4-Text",
                         required ? "" : " (ausgelassen)");
            if (required)
                return 1;
            continue;
        }
        rows.push_back(row);
    }
    proj_context_destroy(ctx);

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    for (const Row &r : rows) {
        out << "INSERT INTO tbEPSG (EPSGID, EPSGName, EPSG_SYS_KIND, srText, proj4Text) VALUES ("
            << r.code << ", " << quoted(r.name) << ", " << quoted(r.kind) << ", "
            << quoted(r.wkt) << ", " << quoted(r.proj4) << ")\r\n";
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "sedimo_mkepsg: %s nicht geschrieben\n", argv[1]);
        return 1;
    }
    std::printf("%zu Koordinatensysteme nach %s geschrieben\n", rows.size(), argv[1]);
    return 0;
}
