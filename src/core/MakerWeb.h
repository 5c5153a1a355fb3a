#pragma once

// The program's own web addresses: its home on the maker's domain and the
// names the exchange files give their namespaces and published schemas.
namespace MakerWeb {

// The maker's domain root, the namespace of the program's own GML elements.
inline constexpr char kRoot[] = "https://sedimo.example";
// The namespace the GML application schema declares its types in.
inline constexpr char kGmlNamespace[] = "https://sedimo.example/gml";
// Where that schema is published.
inline constexpr char kGmlSchemaLocation[] = "https://sedimo.example/gml/sedimoGML.xsd";

} // namespace MakerWeb
