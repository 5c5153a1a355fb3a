<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="https://sedimo.example/gml/sedimoGML.xsd" xmlns:qelm="https://sedimo.example" xmlns:gml="http://www.opengis.net/gml">
    <gml:boundedBy>
        <gml:Envelope srsName="EPSG:31467"/>
    </gml:boundedBy>
    <gml:featureMember>
        <qelm:featureObjLine guid="{D0000000-0000-0000-0000-000000000031}">
            <qelm:id>31</qelm:id>
            <qelm:name>17</qelm:name>
            <qelm:description>Grube</qelm:description>
            <qelm:dating>Römisch</qelm:dating>
            <qelm:site>Grabung Süd</qelm:site>
            <qelm:guid>{D0000000-0000-0000-0000-000000000031}</qelm:guid>
            <qelm:geometryPropertyLineString>
                <gml:MultiLineString>
                    <gml:lineStringMember>
                        <gml:LineString srsName="EPSG:31467">
                            <gml:coordinates>14,14,0 15,15,0 14,15,0 </gml:coordinates>
                        </gml:LineString>
                    </gml:lineStringMember>
                </gml:MultiLineString>
            </qelm:geometryPropertyLineString>
        </qelm:featureObjLine>
    </gml:featureMember>
</gml:FeatureCollection>
