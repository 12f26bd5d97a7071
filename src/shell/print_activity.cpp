/*
 * Holds the one PrintActivity that default PrintJobScope objects count in.
 */
#include "shell/print_activity.h"

PrintActivity& printActivity()
{
    static PrintActivity activity;
    return activity;
}
