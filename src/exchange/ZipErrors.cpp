/*
 * Turns a libzip error code into readable text through a short-lived error object.
 */
#include "ZipErrors.h"

#include <zip.h>

QString zipErrorText(int code)
{
    zip_error_t e;
    // The text belongs to the error object, so it is copied into a QString before zip_error_fini
    // releases it.
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}
