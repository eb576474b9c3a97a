// custom_drop
