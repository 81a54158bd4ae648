// C++ exceptions as emscripten's code throws and catches them (-fexceptions) when the browser is its
// host. A thrown exception travels through JavaScript as its address, a number; the 16 bytes before
// it are its header: reference count, type, destructor, and the flags caught and rethrown. A handler
// that catches one gets an 8-byte record: the exception, and its address as the handler sees it.
// core holds the started core's exports, its memory as bytes and words, and its function table.
export function exceptionImports(core)
{
    let inFlight = 0; // the exception thrown last
    let selector = 0; // the type whose handler matched, read by the landing pad
    const handling = []; // records of the handlers running, innermost last

    const count = (exception) => (exception - 16) >> 2;
    const type = (exception) => count(exception) + 1;
    const destructor = (exception) => count(exception) + 2;
    const caught = (exception) => exception - 4;
    const rethrown = (exception) => exception - 3;

    // The record for the handler of a landing pad, its selector the first of types that catches
    // the exception (0 catches anything), else the exception's own type.
    function findMatchingCatch(...types)
    {
        const exception = inFlight;
        selector = 0;
        if (!exception)
            return 0;
        const record = core.exports.malloc(8);
        core.words[record >> 2] = core.words[(record >> 2) + 1] = exception;
        const thrownType = core.words[type(exception)];
        if (!thrownType)
            return record;
        selector = thrownType;
        for (const candidate of types) {
            if (candidate === 0 || candidate === thrownType)
                break;
            if (core.exports.__cxa_can_catch(candidate, thrownType, record + 4)) {
                selector = candidate;
                break;
            }
        }
        return record;
    }

    // The last handler of an exception destroys and frees it, unless it goes on as rethrown.
    function release(exception)
    {
        if (--core.words[count(exception)] !== 0 || core.bytes[rethrown(exception)])
            return;
        const destroy = core.words[destructor(exception)];
        if (destroy)
            core.table.get(destroy)(exception);
        core.exports.free(exception - 16);
    }

    // A call that may throw, from inside a try: a C++ exception comes back as the flag setThrew
    // sets, for the landing pad; anything else thrown goes on.
    function invoke(index, ...values)
    {
        const stack = core.exports.stackSave();
        try {
            return core.table.get(index)(...values);
        } catch (failure) {
            core.exports.stackRestore(stack);
            if (typeof failure !== 'number')
                throw failure;
            core.exports.setThrew(1, 0);
        }
    }

    return {
        __cxa_allocate_exception: (size) => core.exports.malloc(size + 16) + 16,
        __cxa_free_exception: (exception) => core.exports.free(exception - 16),
        __cxa_throw(exception, thrownType, destroy)
        {
            core.words[count(exception)] = 0;
            core.words[type(exception)] = thrownType;
            core.words[destructor(exception)] = destroy;
            core.bytes[caught(exception)] = core.bytes[rethrown(exception)] = 0;
            inFlight = exception;
            throw exception;
        },
        __cxa_begin_catch(record)
        {
            const exception = core.words[record >> 2];
            core.bytes[caught(exception)] = 1;
            core.bytes[rethrown(exception)] = 0;
            ++core.words[count(exception)];
            handling.push(record);
            if (core.exports.__cxa_is_pointer_type(core.words[type(exception)]))
                return core.words[exception >> 2];
            return core.words[(record >> 2) + 1] || exception;
        },
        __cxa_end_catch()
        {
            core.exports.setThrew(0, 0);
            const record = handling.pop();
            release(core.words[record >> 2]);
            core.exports.free(record);
            inFlight = 0;
        },
        __cxa_rethrow()
        {
            const record = handling.pop();
            const exception = core.words[record >> 2];
            if (core.bytes[rethrown(exception)]) {
                core.exports.free(record);
            } else {
                // Its handler's end_catch, on the way out, takes the record back.
                handling.push(record);
                core.bytes[rethrown(exception)] = 1;
                core.bytes[caught(exception)] = 0;
            }
            inFlight = exception;
            throw exception;
        },
        // A landing pad that only cleaned up sends the exception on.
        __resumeException(record)
        {
            const exception = core.words[record >> 2];
            inFlight ||= exception;
            core.exports.free(record);
            throw exception;
        },
        __cxa_find_matching_catch_2: findMatchingCatch,
        __cxa_find_matching_catch_3: findMatchingCatch,
        __cxa_find_matching_catch_4: findMatchingCatch,
        getTempRet0: () => selector,
        llvm_eh_typeid_for: (typeInfo) => typeInfo,
        invoke_v: invoke,
        invoke_vi: invoke,
        invoke_vii: invoke,
        invoke_viii: invoke,
        invoke_vidi: invoke,
        invoke_ii: invoke,
        invoke_iii: invoke,
    };
}
