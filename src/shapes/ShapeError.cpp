#include "ShapeError.h"

ShapeError::ShapeError(int number, const char *description)
    : std::runtime_error(description), m_number(number)
{
}

// Out of line so that the type information lives in the library only once.
ShapeError::~ShapeError() = default;
