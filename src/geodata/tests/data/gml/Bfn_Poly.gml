<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="https://sedimo.example/gml/sedimoGML.xsd" xmlns:qelm="https://sedimo.example" xmlns:gml="http://www.opengis.net/gml">
    <gml:boundedBy>
        <gml:Envelope srsName="EPSG:31467"/>
    </gml:boundedBy>
    <gml:featureMember>
        <qelm:featureObjPoly guid="{D0000000-0000-0000-0000-000000000031}">
            <qelm:id>31</qelm:id>
            <qelm:name>17</qelm:name>
            <qelm:description>Grube</qelm:description>
            <qelm:dating>Römisch</qelm:dating>
            <qelm:site>Grabung Süd</qelm:site>
            <qelm:guid>{D0000000-0000-0000-0000-000000000031}</qelm:guid>
            <qelm:geometryPropertyPolygon>
                <gml:MultiSurface>
                    <gml:surfaceMember>
                        <gml:Polygon srsName="EPSG:31467">
                            <gml:outerBoundaryIs>
                                <gml:LinearRing>
                                    <gml:coordinates>12.5,12,-0.25 20,12,0 20,20,0 12.5,12,-0.25</gml:coordinates>
                                </gml:LinearRing>
                            </gml:outerBoundaryIs>
                        </gml:Polygon>
                    </gml:surfaceMember>
                </gml:MultiSurface>
            </qelm:geometryPropertyPolygon>
        </qelm:featureObjPoly>
    </gml:featureMember>
    <gml:featureMember>
        <qelm:featureObjPoly guid="{D0000000-0000-0000-0000-000000000032}">
            <qelm:id>32</qelm:id>
            <qelm:name>18</qelm:name>
            <qelm:description>Grube</qelm:description>
            <qelm:dating/>
            <qelm:site>Grabung Süd</qelm:site>
            <qelm:guid>{D0000000-0000-0000-0000-000000000032}</qelm:guid>
            <qelm:geometryPropertyPolygon>
                <gml:MultiSurface>
                    <gml:surfaceMember>
                        <gml:Polygon srsName="EPSG:31467">
                            <gml:outerBoundaryIs>
                                <gml:LinearRing>
                                    <gml:coordinates>30,30,0 31,30,0 31,31,0 30,30,0</gml:coordinates>
                                </gml:LinearRing>
                            </gml:outerBoundaryIs>
                        </gml:Polygon>
                    </gml:surfaceMember>
                </gml:MultiSurface>
            </qelm:geometryPropertyPolygon>
        </qelm:featureObjPoly>
    </gml:featureMember>
</gml:FeatureCollection>
