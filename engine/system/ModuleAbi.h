/* The C interface of a run-time module: a shared library the app loads from
 * its own folder. A module exports, with C linkage:
 *
 *   int lt_module_log_event(const char* name, const char* paramsJson);
 *
 * `name` is a UTF-8 event name; `paramsJson` is the UTF-8 JSON text of the
 * event's parameter object, or NULL when the event has none. The function
 * returns 0 when it took the event and any other value for an error; it must
 * not let a C++ exception escape. Both strings are valid only during the call.
 */
#ifndef LT_MODULE_ABI_H
#define LT_MODULE_ABI_H

#ifdef __cplusplus
extern "C" {
#endif

#define LT_MODULE_LOG_EVENT_SYMBOL "lt_module_log_event"
typedef int (*lt_module_log_event_fn)(const char* name, const char* paramsJson);

#ifdef __cplusplus
}
#endif

#endif
