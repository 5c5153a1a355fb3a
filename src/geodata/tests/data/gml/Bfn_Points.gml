<?xml version="1.0" encoding="UTF-8"?>
<gml:FeatureCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="https://sedimo.example/gml/sedimoGML.xsd" xmlns:qelm="https://sedimo.example" xmlns:gml="http://www.opengis.net/gml">
    <gml:boundedBy>
        <gml:Envelope srsName="EPSG:31467"/>
    </gml:boundedBy>
    <gml:featureMember>
        <qelm:featureObjPoint guid="{D0000000-0000-0000-0000-000000000031}">
            <qelm:id>31</qelm:id>
            <qelm:name>17</qelm:name>
            <qelm:description>Grube</qelm:description>
            <qelm:dating>Römisch</qelm:dating>
            <qelm:site>Grabung Süd</qelm:site>
            <qelm:guid>{D0000000-0000-0000-0000-000000000031}</qelm:guid>
            <qelm:geometryPropertyPoint>
                <gml:MultiPoint>
                    <gml:pointMember>
                        <gml:Point srsName="EPSG:31467">
                            <gml:coordinates>16,16,0</gml:coordinates>
                        </gml:Point>
                    </gml:pointMember>
                </gml:MultiPoint>
            </qelm:geometryPropertyPoint>
        </qelm:featureObjPoint>
    </gml:featureMember>
</gml:FeatureCollection>
