// drop_errors
