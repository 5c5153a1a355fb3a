#include "DelegatingShape.h"

IShape::~IShape() = default;

DelegatingShape::DelegatingShape() : m_base(this) {}

DelegatingShape::~DelegatingShape() = default;
